// Short texts the cards show: link hosts.

/** The link's host name without a leading "www."; empty for a text that is no URL. */
export function urlHost(url: string): string {
  try {
    return new URL(url).hostname.replace(/^www\./i, '');
  } catch {
    return '';
  }
}
