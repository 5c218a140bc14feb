// The prompt's question is the design system's; the prompt module shows it.
export type { AskOptions } from '../ui/askOptions';

/** The answer of a question taken down by its asker before anyone answered it. */
export const ASK_WITHDRAWN = -1;
