// The Tab key, with or without Shift. WebKitGTK gives Shift+Tab the key value
// "Unidentified" (GTK turns it into a key of its own, ISO_Left_Tab), from real
// keys as from WebDriver; its code stays "Tab".

/** True for a press of the Tab key, Shift held or not. */
export function isTabKey(event: Pick<KeyboardEvent, 'key' | 'code'>): boolean {
  return event.key === 'Tab' || event.code === 'Tab';
}
