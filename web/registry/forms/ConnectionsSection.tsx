// A record's connections as a titled list of jumps, each named by the
// connected record and where the connection is.
import type { ReactNode } from 'react';
import { FormSection } from './FormSection';
import { JumpRows } from './JumpRows';
import type { RegistryKind } from './registryConnections';
import { useRegistryConnections } from './useRegistryConnections';

export interface ConnectionsSectionProps {
  kind: RegistryKind;
  recordId: string;
  title: string;
  className: string;
  empty: string;
  /** The connected record's display name; undefined leaves out a record that is gone. */
  nameOf(otherId: string): string | undefined;
  /** Closes the record's dialog after a jump that succeeded. */
  onJumped(): void;
  /** The add row under the list. */
  children?: ReactNode;
}

export function ConnectionsSection({ kind, recordId, title, className, empty, nameOf, onJumped, children }: ConnectionsSectionProps) {
  const connections = useRegistryConnections(kind, recordId);
  const rows = connections.flatMap((row) => {
    const name = nameOf(row.otherId);
    return name === undefined ? [] : [{ ref: row.ref, text: `${name} (${row.where})` }];
  });
  return (
    <FormSection title={title} className={className}>
      <JumpRows rows={rows} empty={empty} onJumped={onJumped} />
      {children}
    </FormSection>
  );
}
