// The button that ends every library entry.
export function InsertButton({ label, disabled, onInsert }: { label: string; disabled: boolean; onInsert(): void }) {
  return (
    <button type="button" className="lib-insert" aria-label={label} disabled={disabled} onClick={onInsert}>
      Wstaw
    </button>
  );
}
