// A record's connections as a titled list of jumps, each named by the
// connected record and where the connection is, over the button that links
// the record with another one.
import { getOwn } from '../../model/recordHelpers';
import { LinkRecordButton } from '../fields/LinkRecordButton';
import type { RegistryPickerKind } from '../fields/registryPickerStore';
import { FormSection } from './FormSection';
import { JumpRows } from './JumpRows';
import type { RegistryKind } from './registryConnections';
import { useRegistryConnections } from './useRegistryConnections';

export interface ConnectionsSectionProps<T> {
  kind: RegistryKind;
  recordId: string;
  title: string;
  className: string;
  empty: string;
  /** The records on the other side; a connection to one that is gone is left out. */
  others: Readonly<Record<string, T>>;
  nameOf(other: T): string;
  /** What the add button under the list links the record with. */
  pick: RegistryPickerKind;
  /** Closes the record's dialog after a jump that succeeded. */
  onJumped(): void;
}

export function ConnectionsSection<T>({
  kind,
  recordId,
  title,
  className,
  empty,
  others,
  nameOf,
  pick,
  onJumped,
}: ConnectionsSectionProps<T>) {
  const connections = useRegistryConnections(kind, recordId);
  const rows = connections.flatMap((row) => {
    const other = getOwn(others, row.otherId);
    return other === undefined ? [] : [{ ref: row.ref, text: `${nameOf(other)} (${row.where})` }];
  });
  return (
    <FormSection title={title} className={className}>
      <JumpRows rows={rows} empty={empty} onJumped={onJumped} />
      <div className="pe-add">
        <LinkRecordButton pick={pick} linkTo={recordId} />
      </div>
    </FormSection>
  );
}
