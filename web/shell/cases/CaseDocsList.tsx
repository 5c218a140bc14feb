import { useActiveDocument } from '../../model/activeDocumentStore';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { useConfirm } from '../../ui/ConfirmProvider';
import { docOpenHandlers } from '../tabs/docOpenHandlers';
import { openDocument } from '../tabs/navigation';
import { sameDoc } from '../tabs/tabOps';
import { docsOfCase, useMaps, useTimelines } from '../../model/useDocRecords';
import { DND_MAP, DND_TIMELINE } from '../../board/boardDrop';
import { mapActions, timelineActions } from './caseDocActions';
import { useCasesDrawerState } from './casesDrawerState';
import { docDragStart } from './docDrag';
import { OptionsMenu, type OptionsItem } from './OptionsMenu';
import { RenameInput } from './RenameInput';

export function mapDeletePrompt(name: string): string {
  return `Usunąć mapę „${name}”? Okna tej mapy na tablicach pokażą „Brak mapy”. Powiązania z jej elementami zostaną usunięte.`;
}

export function timelineDeletePrompt(name: string): string {
  return `Usunąć oś czasu „${name}”? Okna tej osi na tablicach pokażą „Brak osi czasu”. Powiązania z jej elementami zostaną usunięte.`;
}

interface DocListKind {
  kind: 'map' | 'timeline';
  listClass: string;
  listLabel: string;
  mark: string;
  dragType: string;
  prompt(name: string): string;
  rename?(id: string, name: string): void;
  remove?(id: string): Promise<void>;
}

const mapList = (): DocListKind => ({
  kind: 'map',
  listClass: 'map',
  listLabel: 'Mapy',
  mark: '🗺',
  dragType: DND_MAP,
  prompt: mapDeletePrompt,
  rename: mapActions().renameMap,
  remove: mapActions().deleteMap,
});

const timelineList = (): DocListKind => ({
  kind: 'timeline',
  listClass: 'timeline',
  listLabel: 'Osie czasu',
  mark: '⏱',
  dragType: DND_TIMELINE,
  prompt: timelineDeletePrompt,
  rename: timelineActions().renameTimeline,
  remove: timelineActions().deleteTimeline,
});

function DocNode({ record, list }: { record: MapDocument | Timeline; list: DocListKind }) {
  const drawer = useCasesDrawerState();
  const confirm = useConfirm();
  const ref = { kind: list.kind, id: record.id } as const;
  const isOpen = useActiveDocument((s) => sameDoc(s.doc, ref));
  const { rename, remove } = list;

  const items: OptionsItem[] = [{ label: 'Otwórz w nowej karcie', onSelect: () => openDocument(ref, { newTab: true }) }];
  if (rename) items.push({ label: 'Zmień nazwę', onSelect: () => drawer.setRenamingId(record.id) });
  if (remove) {
    items.push({
      label: 'Usuń',
      onSelect: () =>
        void confirm(list.prompt(record.name)).then((yes) => {
          if (yes) return remove(record.id);
          return undefined;
        }),
    });
  }

  return (
    <li className={`${list.listClass}-node`}>
      <div className={`row ${list.listClass}-row${isOpen ? ' active' : ''}`}>
        <span className={`${list.listClass}-icon`} aria-hidden="true">
          {list.mark}
        </span>
        {drawer.renamingId === record.id && rename ? (
          <RenameInput
            initial={record.name}
            onDone={(name) => {
              if (name !== null) rename(record.id, name);
              drawer.setRenamingId(null);
            }}
          />
        ) : (
          <button
            type="button"
            className="name"
            draggable
            onDragStart={docDragStart(list.dragType, record.id)}
            {...docOpenHandlers(ref)}
          >
            {record.name}
          </button>
        )}
        <OptionsMenu items={items} />
      </div>
    </li>
  );
}

function CaseDocsList({ records, list }: { records: readonly (MapDocument | Timeline)[]; list: DocListKind }) {
  if (records.length === 0) return null;
  return (
    <ul className={`${list.listClass}-list`} aria-label={list.listLabel}>
      {records.map((record) => (
        <DocNode key={record.id} record={record} list={list} />
      ))}
    </ul>
  );
}

/** The case's maps, oldest first; nothing when it has none. */
export function CaseMapsList({ caseId }: { caseId: string }) {
  const maps = useMaps();
  return <CaseDocsList records={docsOfCase(maps, caseId)} list={mapList()} />;
}

/** The case's timelines, oldest first; nothing when it has none. */
export function CaseTimelinesList({ caseId }: { caseId: string }) {
  const timelines = useTimelines();
  return <CaseDocsList records={docsOfCase(timelines, caseId)} list={timelineList()} />;
}
