// A double click on the canvas that reads as one however busy the machine is.
// The scene graph counts two clicks as a double click only when it handles
// the second within its double-click window (400 ms) of the first. After the
// first click the page redraws the selection, and on a loaded machine that
// alone can take longer, so the driver's double click would read as two
// single clicks. The window is widened for the gesture and given back after.

/** Double-clicks at page point (x, y) of a page whose canvas is drawn by the scene graph (window.Konva). */
export async function doubleClick(page, x, y) {
  const previous = await page.evaluate(() => {
    const usual = window.Konva.dblClickWindow;
    window.Konva.dblClickWindow = 60_000;
    return usual;
  });
  try {
    await page.mouse.dblclick(x, y);
  } finally {
    await page.evaluate((usual) => {
      window.Konva.dblClickWindow = usual;
    }, previous);
  }
}
