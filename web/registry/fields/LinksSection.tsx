// The relations of one item: for a thread first its two ends, then every
// thread and link that joins the item with another one, each with a jump to
// the other end and, for relations, its removal.
import { useMemo } from 'react';
import type { LinkEndpoint } from '../../model/registryRecords';
import { endpointKey } from '../links/endpointKey';
import { caseRelations, relationsOf, type Relation } from '../links/relations';
import { deleteRelation, useRelationSources } from '../links/relationSources';
import { resolveEndpoint } from '../links/resolveEndpoint';
import { jumpToEndpoint } from './jumpToEndpoint';
import { useRegistryDocs, type RegistryDocs } from './useRegistryDocs';

export interface LinksSectionProps {
  self: LinkEndpoint;
}

const NO_RELATIONS: readonly Relation[] = Object.freeze([]);

/** The relation a thread carries, when the endpoint is that thread. */
export function threadRelationOf(relations: readonly Relation[], self: LinkEndpoint): Relation | undefined {
  if (self.type !== 'boardElement') return undefined;
  return relations.find(
    ({ via }) => via.kind === 'string' && via.boardId === self.docId && via.connectionId === self.itemId,
  );
}

interface RowProps {
  other: LinkEndpoint;
  docs: RegistryDocs;
  relation?: Relation;
}

function LinkRow({ other, docs, relation }: RowProps) {
  const resolved = resolveEndpoint(other, docs);
  const text = `${resolved.kindLabel} · ${resolved.docName} › ${resolved.label}`;
  const removedKind = relation?.via.kind === 'string' ? 'nitkę' : 'powiązanie';
  return (
    <li data-ref={endpointKey(other)} data-via={relation ? relation.via.kind : 'end'}>
      <span className="links-label" title={text}>
        {text}
      </span>
      <span className="links-row-actions">
        <button type="button" onClick={() => jumpToEndpoint(other)}>
          Skocz do
        </button>
        {relation && (
          <button
            type="button"
            aria-label={`Usuń ${removedKind}: ${resolved.label}`}
            title={`Usuń ${removedKind}`}
            onClick={() => deleteRelation(relation)}
          >
            Usuń
          </button>
        )}
      </span>
    </li>
  );
}

export function LinksSection({ self }: LinksSectionProps) {
  const docs = useRegistryDocs();
  const caseId = resolveEndpoint(self, docs).caseId;
  // caseRelations keeps one list per case while its content stays the same;
  // the rows of the item are derived from it below, not inside the selector.
  const relations = useRelationSources((sources) => (caseId === null ? NO_RELATIONS : caseRelations(caseId, sources)));
  const { type, docId, itemId } = self;
  const rows = useMemo(() => relationsOf(relations, { type, docId, itemId }), [relations, type, docId, itemId]);
  const carried = useMemo(() => threadRelationOf(relations, { type, docId, itemId }), [relations, type, docId, itemId]);

  return (
    <div className="links-panel" role="group" aria-label="Powiązania">
      {carried && (
        <ul className="links-list" aria-label="Nitka łączy">
          <LinkRow other={carried.a} docs={docs} />
          <LinkRow other={carried.b} docs={docs} />
        </ul>
      )}
      {rows.length === 0 && !carried && <p className="links-empty">Brak powiązań — połącz nitką na tablicy.</p>}
      {rows.length > 0 && (
        <ul className="links-list">
          {rows.map(({ relation, other }) => (
            <LinkRow key={JSON.stringify([relation.via.kind, relation.id, endpointKey(other)])} other={other} docs={docs} relation={relation} />
          ))}
        </ul>
      )}
    </div>
  );
}
