// What runs before a record is deleted: each handler is awaited in turn, in
// the order they were added, and may ask the user or drain a queue first.

export type BeforeDelete = (id: string) => void | Promise<void>;

export interface BeforeDeleteHandlers {
  /** Adds a handler; answers its removal. */
  add(handler: BeforeDelete): () => void;
  /** Runs every handler for the record, one after the other. */
  run(id: string): Promise<void>;
}

export function createBeforeDeleteHandlers(): BeforeDeleteHandlers {
  const handlers: BeforeDelete[] = [];
  return {
    add(handler) {
      handlers.push(handler);
      return () => {
        const at = handlers.indexOf(handler);
        if (at >= 0) handlers.splice(at, 1);
      };
    },
    async run(id) {
      for (const handler of [...handlers]) await handler(id);
    },
  };
}
