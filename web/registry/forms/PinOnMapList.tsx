// The maps a place can be pinned on: those of the case the user works in.
import { useMemo, useSyncExternalStore } from 'react';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { MapDocument } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { currentMaps, followDocStores } from '../../model/docStores';
import { activeDocCaseId } from './activeDocCaseId';
import { startPlacePin } from './placePin';

interface MapChoice {
  id: string;
  name: string;
}

/** The maps of the case (every map without one), oldest first. */
export function pinMapChoices(maps: Readonly<Record<string, MapDocument>>, caseId: string | null): MapChoice[] {
  return Object.values(maps)
    .filter((map) => caseId === null || map.caseId === caseId)
    .sort((a, b) => a.createdAt - b.createdAt)
    .map((map) => ({ id: map.id, name: map.name }));
}

function subscribe(listener: () => void): () => void {
  const stops = [
    workspaceStore.subscribe(listener),
    activeDocumentStore.subscribe(listener),
    followDocStores(['maps'], listener),
  ];
  return () => stops.forEach((stop) => stop());
}

const snapshot = (): string => JSON.stringify(pinMapChoices(currentMaps(), activeDocCaseId()));

export function PinOnMapList({ placeId }: { placeId: string }) {
  const text = useSyncExternalStore(subscribe, snapshot);
  const choices = useMemo(() => JSON.parse(text) as MapChoice[], [text]);
  if (choices.length === 0) return <p className="pe-empty">Brak map — utwórz mapę w quovrach.</p>;
  return (
    <ul className="pe-list" aria-label="Wybierz mapę">
      {choices.map((choice) => (
        <li key={choice.id}>
          <button type="button" className="pe-jump" onClick={() => startPlacePin(placeId, choice.id)}>
            {choice.name}
          </button>
        </li>
      ))}
    </ul>
  );
}
