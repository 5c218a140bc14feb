// A press on the map's canvas, heard in the capture phase, before Konva looks
// up what lies under it: the items can be brought up to date first, so that
// the press hits what the map shows. Answers the removal of the listeners.
export function listenForPressBeforeItems(container: HTMLElement, onPress: () => void): () => void {
  container.addEventListener('mousedown', onPress, true);
  container.addEventListener('pointerdown', onPress, true);
  return () => {
    container.removeEventListener('mousedown', onPress, true);
    container.removeEventListener('pointerdown', onPress, true);
  };
}
