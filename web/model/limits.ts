// The limits every editor, store, reader and migration checks against.
// User-visible limit messages quote these values.

export const MAX_NAME_LENGTH = 2000;
export const MAX_TEXT_LENGTH = 20000;
export const MAX_SHAPES_PER_MAP = 5000;
export const MAX_POINTS_PER_SHAPE = 5000;
export const MIN_BTS_RADIUS = 10;
export const MAX_BTS_RADIUS = 5000;
export const MIN_STROKE_WIDTH = 0.5;
export const MAX_STROKE_WIDTH = 64;
export const MAX_ITEMS_PER_TIMELINE = 5000;
export const MAX_LINKS_PER_CASE = 20000;
/** 1 January 1000 00:00 UTC minus one day. */
export const MIN_TIME = -30610310400000;
/** 1 January 10000 00:00 UTC plus one day. */
export const MAX_TIME = 253402387200000;
export const MAX_PLACES = 5000;
export const MIN_SYMBOL_SCALE = 0.5;
export const MAX_SYMBOL_SCALE = 3;
export const MAX_EVENTS_PER_CASE = 5000;

export const MAX_BTS_STATIONS = 500;
export const MAX_RELATIONS = 200;
export const MAX_PHONES = 20;
export const MAX_PERSONS_PER_EVENT = 200;
export const MAX_MENTIONS = 200;
export const MAX_ANNOTATION_PLACES = 50;
/** Legacy dated tags: at most this many are accepted on reading... */
export const MAX_TIMES_ACCEPTED = 500;
/** ...and at most this many are kept after clamping and de-duplication. */
export const MAX_TIMES_KEPT = 50;
export const MAX_TIMELINE_CATEGORIES = 50;
export const MAX_RECORDING_MOMENTS = 200;
export const MAX_STAMP_TEXT = 24;
export const MIN_FONT_SCALE = 0.7;
export const MAX_FONT_SCALE = 2.5;
export const MIN_THREAD_WIDTH = 1;
export const MAX_THREAD_WIDTH = 8;
export const MIN_MAP_ZOOM = -10;
export const MAX_MAP_ZOOM = 20;
export const MIN_MAP_TEXT_SIZE = 4;
export const MAX_MAP_TEXT_SIZE = 256;
export const MAX_ANCHORS = 8;
export const MAX_SHOWN_FIELDS = 16;
export const MAX_SHOWN_FIELD_KEY = 24;
export const MAX_COLOR_LENGTH = 32;
export const MAX_PLACE_ICON_LENGTH = 16;
export const MAX_MAP_STYLE_LENGTH = 64;
export const MAX_BTS_VISIBLE_IDS = 500;
export const MAX_MEDIA_MIME_LENGTH = 100;
/** One minute. */
export const MIN_TIMELINE_SPAN_MS = 60000;
/** 730 days. */
export const MAX_TIMELINE_SPAN_MS = 63072000000;

/** The smallest and largest board zoom (1 = 100 %). */
export const MIN_BOARD_ZOOM = 0.1;
export const MAX_BOARD_ZOOM = 5;
/**
 * How far from the board's origin anything lies, on either axis: an element
 * read further out is brought back to this edge.
 */
export const MAX_BOARD_COORDINATE = 1_000_000;
/**
 * The longest side of a board element: about what a 4K screen shows at the
 * smallest zoom. A larger size read from data is clamped to it.
 */
export const MAX_ELEMENT_SIZE = 40_000;
/** The smallest side the transformer leaves an element. */
export const MIN_ELEMENT_SIZE = 24;
export const MIN_HEADING_SIZE = 24;
export const MAX_HEADING_SIZE = 120;
