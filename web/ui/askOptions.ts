// What a modal question shows and how it may be answered.
export interface AskOptions {
  /** The heading and the accessible label. */
  title: string;
  /** The question; its line breaks are shown. */
  text: string;
  /** The button labels; the answer is the index of the pressed one. */
  buttons: string[];
  /** The index of the button drawn as dangerous. */
  danger?: number;
  /** The index Escape answers; 0 when not given. */
  cancel?: number;
}
