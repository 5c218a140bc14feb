// The frame of map and timeline windows, kept beside the themes so that the
// map editor can size a window too.
export * from '../ui/windowFrames';
