// The registry connections of a record, following every store they come from.
import { useMemo } from 'react';
import { workspaceStore } from '../../model/workspaceStore';
import { useRelationSources } from '../links/relationSources';
import { registryConnections, type RegistryConnection, type RegistryKind } from './registryConnections';

function caseNames(): Record<string, string> {
  const names: Record<string, string> = {};
  for (const entry of workspaceStore.getState().cases) names[entry.id] = entry.name;
  return names;
}

/**
 * The rows are selected as one serialised text, so that the form re-renders
 * only when they change although the selector runs on every store change.
 */
export function useRegistryConnections(kind: RegistryKind, recordId: string): RegistryConnection[] {
  const text = useRelationSources((sources) =>
    JSON.stringify(registryConnections(kind, recordId, sources, caseNames())),
  );
  return useMemo(() => JSON.parse(text) as RegistryConnection[], [text]);
}
