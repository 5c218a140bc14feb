// A store listener that cannot break the store it listens to: a listener
// that throws inside a store's notification would stop the listeners after
// it and fail the change that notified it (at start-up, the whole load).
// Its failure goes to the console instead and the notification goes on.
export function guardedListener<A extends unknown[]>(name: string, listener: (...args: A) => void): (...args: A) => void {
  return (...args: A) => {
    try {
      listener(...args);
    } catch (error) {
      console.error(`Nie udało się wykonać: ${name}`, error);
    }
  };
}
