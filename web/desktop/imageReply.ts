// The host's image download reply: the media type, LF, the final address, LF,
// then the image bytes. There are no lengths: the reply splits at its first
// two LF bytes, and LF bytes inside the image do not matter.

export interface FetchedImage {
  mime: string;
  url: string;
  /** A view on the reply's own bytes. */
  bytes: Uint8Array;
}

const LF = 10;
const decoder = new TextDecoder('utf-8');

export function splitImageReply(reply: Uint8Array): FetchedImage {
  const first = reply.indexOf(LF);
  const second = first < 0 ? -1 : reply.indexOf(LF, first + 1);
  if (second < 0) throw new Error('Program odpowiedział na pobranie obrazu danymi w nieoczekiwanej postaci.');
  return {
    mime: decoder.decode(reply.subarray(0, first)),
    url: decoder.decode(reply.subarray(first + 1, second)),
    bytes: reply.subarray(second + 1),
  };
}
