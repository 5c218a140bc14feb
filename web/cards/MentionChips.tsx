// The row of mention chips under an element; a click opens the person or
// place dialog.
import { Group, Rect, Text } from 'react-konva';
import { usePersons } from '../registry/personsStore';
import { usePlaces } from '../registry/placesStore';
import { openPersonDialog, openPlaceDialog } from '../registry/recordDialogStores';
import { CHIP_HEIGHT, layoutChips, mentionChips, type Chip, type MentionRefs } from './mentionChips';
import { pressableHandlers } from './canvasPointer';
import { FAST_DRAW, shadow } from './cardLooks';

function openChip(chip: Chip): void {
  if (chip.kind === 'person') openPersonDialog(chip.recordId);
  else openPlaceDialog(chip.recordId);
}

export function ChipRow({ chips, y, accent }: { chips: readonly Chip[]; y: number; accent: string }) {
  if (chips.length === 0) return null;
  return (
    <Group name="mention-chips" y={y}>
      {layoutChips(chips).map(({ chip, x, width }) => (
        <Group
          key={chip.key}
          id={chip.key}
          name={chip.name}
          x={x}
          {...pressableHandlers}
          onClick={(event) => {
            event.cancelBubble = true;
            if (event.evt.button === 0) openChip(chip);
          }}
          onTap={(event) => {
            event.cancelBubble = true;
            openChip(chip);
          }}
        >
          <Rect
            width={width}
            height={CHIP_HEIGHT}
            cornerRadius={10}
            fill="#fffdf2"
            stroke={accent}
            {...FAST_DRAW}
            strokeWidth={1}
            {...shadow('#000', 3, 0, 0, 0.25)}
          />
          <Text x={6} y={3} text={chip.label} fontFamily="sans-serif" fontSize={12} fill="#1c2738" wrap="none" />
        </Group>
      ))}
    </Group>
  );
}

/** The chips of the element's mentions, following the persons and places stores. */
export function MentionChips({ refs, y, accent }: { refs: MentionRefs; y: number; accent: string }) {
  const persons = usePersons((s) => s.persons);
  const places = usePlaces((s) => s.places);
  return <ChipRow chips={mentionChips(refs, { persons, places })} y={y} accent={accent} />;
}
