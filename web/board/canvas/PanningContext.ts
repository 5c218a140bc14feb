// Whether the board is being panned, for the few parts of the stage that
// change then (the thread handle and the item hover ring). The element views
// never read it: a change would render them all at a pan's start and end.
import { createContext } from 'react';

export const PanningContext = createContext(false);
