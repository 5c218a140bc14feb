// The document tabs as a test reads them: "name" per tab, with "*" on the active one.

/** Waits until the tabs read as expected, e.g. ['Plan A', 'Plan B*']. */
export async function expectTabs(page, expected) {
  await page.waitForFunction(
    (want) =>
      JSON.stringify(
        [...document.querySelectorAll('.tab')].map(
          (tab) => `${tab.querySelector('.tab-name').textContent}${tab.classList.contains('active') ? '*' : ''}`,
        ),
      ) === JSON.stringify(want),
    expected,
  );
}
