// The board canvas's stage, shared with the toolbox and the PNG export bar.
import type Konva from 'konva';
import { createContext, type RefObject } from 'react';

export const BoardStageContext = createContext<RefObject<Konva.Stage | null>>({ current: null });
