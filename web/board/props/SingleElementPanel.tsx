// The properties of one element, section by section. Sections carry no ids:
// the focus helpers find "Wygląd" and "Notatka" by their head texts.
import { cardFields, hasScalableText } from '../../cards/cardFields';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { Board, BoardElement, CardElement } from '../../model/boardRecords';
import { takesAnchors } from '../../threads/anchors';
import { ElementNoteField } from './ElementNoteField';
import { LinksSection } from '../../registry/fields/LinksSection';
import { PanelSection } from '../../registry/fields/PanelSection';
import { AnchorProps } from './AnchorProps';
import { AppearanceProps } from './AppearanceProps';
import { CardFieldsProps } from './CardFieldsProps';
import { FontProps } from './FontProps';
import { LayerActions } from './LayerActions';
import { RecordSections } from './RecordSections';
import { RecordingProps } from './RecordingProps';
import { useIsPaper } from './panelHooks';
import { StampSection } from './StampSection';
import { TextScaleProps } from './TextScaleProps';
import { ThreadProps } from './ThreadProps';

const STAMPED_KINDS: readonly BoardElement['kind'][] = ['photo', 'person', 'placeCard', 'eventCard', 'recording'];
const RECORD_CARD_KINDS: readonly BoardElement['kind'][] = ['person', 'placeCard', 'eventCard'];

function Appearance({ element }: { element: BoardElement }) {
  const isPaper = useIsPaper();
  if (element.kind === 'connection') {
    return (
      <PanelSection title="Wygląd">
        <ThreadProps element={element} />
      </PanelSection>
    );
  }
  const card: CardElement = element;
  const hasTextFont = card.kind !== 'note' && card.kind !== 'heading';
  return (
    <PanelSection title="Wygląd">
      <AppearanceProps element={card} />
      {hasTextFont && <FontProps element={card} />}
      {hasScalableText(card, isPaper) && <TextScaleProps element={card} />}
    </PanelSection>
  );
}

export function SingleElementPanel({ element, board }: { element: BoardElement; board: Board }) {
  const isPaper = useIsPaper();
  const isThread = element.kind === 'connection';
  const showsFields = RECORD_CARD_KINDS.includes(element.kind) && cardFields(element, isPaper).length > 0;
  return (
    <>
      <RecordSections element={element} board={board} />
      {element.kind === 'recording' && <RecordingProps element={element} board={board} />}
      <Appearance element={element} />
      {showsFields && (
        <PanelSection title="Pokaż na karcie">
          <CardFieldsProps element={element} />
        </PanelSection>
      )}
      {STAMPED_KINDS.includes(element.kind) && (
        <PanelSection title="Pieczątka">
          <StampSection element={element} />
        </PanelSection>
      )}
      {takesAnchors(element.kind) && (
        <PanelSection title="Zaczepienie nitek">
          <AnchorProps element={element} />
        </PanelSection>
      )}
      <PanelSection title="Notatka">
        <ElementNoteField id={element.id} note={element.note ?? ''} showNote={element.showNote !== false} />
      </PanelSection>
      <PanelSection title="Powiązania">
        <LinksSection self={{ type: 'boardElement', docId: board.id, itemId: element.id }} />
      </PanelSection>
      {!isThread && (
        <PanelSection title="Warstwa">
          <LayerActions id={element.id} />
        </PanelSection>
      )}
      <div className="props-actions">
        <button type="button" className="danger" onClick={() => activeDocumentStore.getState().deleteSelection()}>
          Usuń
        </button>
      </div>
    </>
  );
}
