// The prompt's question is the design system's; the prompt module shows it.
export type { AskOptions } from '../ui/askOptions';
