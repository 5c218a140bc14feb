// The desktop session: opens the case folder before the application renders.
// For now it renders at once; the folder session replaces this body.
export async function desktopStartup(render: () => void): Promise<void> {
  render();
}
