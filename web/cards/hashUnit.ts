// The cards' hash lives with the design system, where the timeline's item
// cards take their tilt and colour from it too.
export { fnv1a, hashUnit, pickColor } from '../ui/hashUnit';
