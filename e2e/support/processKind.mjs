// What kind of process a sampled one is, for the run's CPU count by kind.

/**
 * "chromium renderer", "WebKitWebProcess", "node"…: the command's name, and a
 * Chromium process's type from its command line (arguments joined by NULs),
 * which names none in the browser process itself. A process that has ended
 * and not yet been waited for has an empty command line: it keeps `known`, the
 * kind an earlier sample read, or every renderer sampled then would count as
 * the browser.
 */
export function processKind(name, commandLine, known) {
  if (!name.startsWith('chrom')) return name;
  if (commandLine === '') return known ?? 'chromium';
  return `chromium ${/--type=([^\0\s]+)/.exec(commandLine)?.[1] ?? 'browser'}`;
}
