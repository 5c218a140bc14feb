// The late-bound parts of the page. A lower floor calls through a slot what a
// higher floor hands it when the page is composed (web/compose.ts). A slot is
// filled once: filling it again before it was emptied throws with its name,
// and the composition checks that no slot it must fill is left empty.

export interface Slot<T> {
  readonly name: string;
  /** Filled only by the desktop road; the browser keeps the slot's default. */
  readonly desktopOnly: boolean;
  /** Fills the slot; throws with its name when it is filled already. Answers the emptying. */
  fill(value: T): () => void;
  /** Empties the slot, whoever filled it. */
  empty(): void;
  /** The value filled in, undefined while the slot is empty. */
  get(): T | undefined;
  /** Fills the slot with a value, or empties it with null; answers the emptying. */
  set(value: T | null): () => void;
}

export interface SlotOptions {
  desktopOnly?: boolean;
}

export const duplicateSlotMessage = (name: string) => `Rejestracja „${name}” podana dwa razy`;
export const missingSlotMessage = (name: string) => `Brak rejestracji „${name}”`;

const slots = new Map<string, Slot<unknown>>();

export function createSlot<T>(name: string, options: SlotOptions = {}): Slot<T> {
  let value: T | undefined;
  let filled = false;
  const slot: Slot<T> = {
    name,
    desktopOnly: options.desktopOnly === true,
    fill(next) {
      if (filled) throw new Error(duplicateSlotMessage(name));
      value = next;
      filled = true;
      return () => {
        if (filled && value === next) slot.empty();
      };
    },
    empty() {
      value = undefined;
      filled = false;
    },
    get: () => value,
    set(next) {
      if (next !== null) return slot.fill(next);
      slot.empty();
      return () => {};
    },
  };
  // A module loaded anew (a test that resets its modules) replaces its slots.
  slots.set(name, slot as Slot<unknown>);
  return slot;
}

/** One slot per key, named like the call that fills it: `family('key')`. */
export function createSlotFamily<K extends string, T>(
  family: string,
  keys: readonly K[],
  options: SlotOptions = {},
): Record<K, Slot<T>> {
  return Object.fromEntries(keys.map((key) => [key, createSlot<T>(`${family}('${key}')`, options)])) as Record<K, Slot<T>>;
}

/** Every slot of the modules loaded so far. */
export function allSlots(): Slot<unknown>[] {
  return [...slots.values()];
}

/** The names of the slots the page must fill that are empty. */
export function emptySlotNames(): string[] {
  return allSlots()
    .filter((slot) => !slot.desktopOnly && slot.get() === undefined)
    .map((slot) => slot.name);
}

/** Throws naming the first slot the page must fill that is empty. */
export function assertSlotsFilled(): void {
  const [missing] = emptySlotNames();
  if (missing !== undefined) throw new Error(missingSlotMessage(missing));
}
