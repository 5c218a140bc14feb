// The grey card of a person, place or event whose record is gone.
import { Group, Rect, Text } from 'react-konva';
import type { CardElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { greyCard } from './cardLooks';

export const MISSING_PERSON_TEXT = 'Brak osoby';
export const MISSING_PLACE_TEXT = 'Brak miejsca';
export const MISSING_EVENT_TEXT = 'Brak wydarzenia';

export function MissingRecordCard({ el, theme, text }: { el: CardElement; theme: Theme; text: string }) {
  const paper = theme.board.kind === 'grid';
  return (
    <Group>
      <Rect width={el.width} height={el.height} {...greyCard(paper, paper ? '#e2e6ea' : '#9c9893')} />
      <Text
        x={10}
        width={Math.max(0, el.width - 20)}
        height={el.height}
        text={text}
        align="center"
        verticalAlign="middle"
        fontFamily={paper ? 'Courier Prime' : 'Caveat Brush'}
        fontStyle={paper ? 'bold' : 'normal'}
        fontSize={paper ? 18 : 28}
        fill={paper ? '#6b7280' : '#3a3632'}
        listening={false}
      />
    </Group>
  );
}
