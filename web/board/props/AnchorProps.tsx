// Where threads may end on a card: eight points on its edge, for the card (or
// the whole selection holding it) or for every card of the board at once.
import type { AnchorName, BoardElement } from '../../model/boardRecords';
import { useWorkspace } from '../../model/workspaceStore';
import { setAnchors, setBoardAnchors } from '../../threads/anchorCommands';
import { ANCHOR_IDS } from '../../threads/anchors';

export const ANCHOR_NAMES: Readonly<Record<AnchorName, string>> = Object.freeze({
  nw: 'Lewy górny narożnik',
  n: 'Środek górnego boku',
  ne: 'Prawy górny narożnik',
  e: 'Środek prawego boku',
  se: 'Prawy dolny narożnik',
  s: 'Środek dolnego boku',
  sw: 'Lewy dolny narożnik',
  w: 'Środek lewego boku',
});

/** The anchors with one flipped, in the order of ANCHOR_IDS. */
export function flippedAnchors(anchors: readonly AnchorName[], flipped: AnchorName): AnchorName[] {
  return ANCHOR_IDS.filter((id) => (id === flipped ? !anchors.includes(id) : anchors.includes(id)));
}

export function AnchorProps({ element }: { element: BoardElement }) {
  const selection = useWorkspace((state) => state.selection);
  const anchors: readonly AnchorName[] = ('anchors' in element ? element.anchors : undefined) ?? [];
  const targets = selection.includes(element.id) ? selection : [element.id];
  const hasAnchors = anchors.length > 0;
  const flip = (id: AnchorName) => {
    const next = flippedAnchors(anchors, id);
    setAnchors(targets, next.length > 0 ? next : null);
  };
  return (
    <>
      <div className="anchor-diagram" role="group" aria-label="Punkty zaczepienia nitek">
        {ANCHOR_IDS.map((id) => (
          <input
            key={id}
            type="checkbox"
            className={`anchor-box anchor-${id}`}
            aria-label={ANCHOR_NAMES[id]}
            title={ANCHOR_NAMES[id]}
            checked={anchors.includes(id)}
            onChange={() => flip(id)}
          />
        ))}
      </div>
      <p className="bts-info">
        {hasAnchors
          ? 'Nitka kończy się w zaznaczonym punkcie najbliższym drugiego końca.'
          : 'Jak dotąd: nitki przy pinezce u góry.'}
      </p>
      <div className="props-actions">
        <button type="button" disabled={!hasAnchors} onClick={() => setAnchors(targets, null)}>
          Jak dotąd
        </button>
        <button
          type="button"
          title="Te same punkty dla wszystkich kart tej tablicy (jeden krok cofania)"
          onClick={() => setBoardAnchors(hasAnchors ? anchors : null)}
        >
          Zastosuj do wszystkich kart na tablicy
        </button>
      </div>
    </>
  );
}
