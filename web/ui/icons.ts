// Icon tables: one outline set for the whole interface. Drawn at 20 px in
// the rail, the top bar and panel heads, 16 px in lists, menus and the log.
// Each icon comes from its own module: the package's index carries every
// icon of the set (thousands), which the page's build leaves out but which
// Node, running the tests, would load whole in every file that draws one.
import type { Icon } from '@tabler/icons-react';
import IconAlertTriangle from '@tabler/icons-react/icons/IconAlertTriangle';
import IconAntenna from '@tabler/icons-react/icons/IconAntenna';
import IconArrowBackUp from '@tabler/icons-react/icons/IconArrowBackUp';
import IconArrowBarToDown from '@tabler/icons-react/icons/IconArrowBarToDown';
import IconArrowBarToUp from '@tabler/icons-react/icons/IconArrowBarToUp';
import IconArrowDown from '@tabler/icons-react/icons/IconArrowDown';
import IconArrowForwardUp from '@tabler/icons-react/icons/IconArrowForwardUp';
import IconArrowUp from '@tabler/icons-react/icons/IconArrowUp';
import IconArrowsMaximize from '@tabler/icons-react/icons/IconArrowsMaximize';
import IconArrowsMove from '@tabler/icons-react/icons/IconArrowsMove';
import IconBrush from '@tabler/icons-react/icons/IconBrush';
import IconCalendarEvent from '@tabler/icons-react/icons/IconCalendarEvent';
import IconCalendarTime from '@tabler/icons-react/icons/IconCalendarTime';
import IconCategory from '@tabler/icons-react/icons/IconCategory';
import IconChevronDown from '@tabler/icons-react/icons/IconChevronDown';
import IconChevronLeft from '@tabler/icons-react/icons/IconChevronLeft';
import IconChevronRight from '@tabler/icons-react/icons/IconChevronRight';
import IconChevronsLeft from '@tabler/icons-react/icons/IconChevronsLeft';
import IconChevronsRight from '@tabler/icons-react/icons/IconChevronsRight';
import IconCopy from '@tabler/icons-react/icons/IconCopy';
import IconCrop from '@tabler/icons-react/icons/IconCrop';
import IconDots from '@tabler/icons-react/icons/IconDots';
import IconExternalLink from '@tabler/icons-react/icons/IconExternalLink';
import IconEye from '@tabler/icons-react/icons/IconEye';
import IconEyeOff from '@tabler/icons-react/icons/IconEyeOff';
import IconFolders from '@tabler/icons-react/icons/IconFolders';
import IconHeading from '@tabler/icons-react/icons/IconHeading';
import IconHelp from '@tabler/icons-react/icons/IconHelp';
import IconHistory from '@tabler/icons-react/icons/IconHistory';
import IconLayoutBoard from '@tabler/icons-react/icons/IconLayoutBoard';
import IconLine from '@tabler/icons-react/icons/IconLine';
import IconLink from '@tabler/icons-react/icons/IconLink';
import IconListDetails from '@tabler/icons-react/icons/IconListDetails';
import IconMap from '@tabler/icons-react/icons/IconMap';
import IconMapPin from '@tabler/icons-react/icons/IconMapPin';
import IconMinus from '@tabler/icons-react/icons/IconMinus';
import IconMovie from '@tabler/icons-react/icons/IconMovie';
import IconMusic from '@tabler/icons-react/icons/IconMusic';
import IconNote from '@tabler/icons-react/icons/IconNote';
import IconPalette from '@tabler/icons-react/icons/IconPalette';
import IconPhone from '@tabler/icons-react/icons/IconPhone';
import IconPhoto from '@tabler/icons-react/icons/IconPhoto';
import IconPin from '@tabler/icons-react/icons/IconPin';
import IconPinned from '@tabler/icons-react/icons/IconPinned';
import IconPlayerPlay from '@tabler/icons-react/icons/IconPlayerPlay';
import IconPlus from '@tabler/icons-react/icons/IconPlus';
import IconPointer from '@tabler/icons-react/icons/IconPointer';
import IconPolygon from '@tabler/icons-react/icons/IconPolygon';
import IconQuestionMark from '@tabler/icons-react/icons/IconQuestionMark';
import IconSearch from '@tabler/icons-react/icons/IconSearch';
import IconSettings from '@tabler/icons-react/icons/IconSettings';
import IconTextCaption from '@tabler/icons-react/icons/IconTextCaption';
import IconTextDecrease from '@tabler/icons-react/icons/IconTextDecrease';
import IconTextIncrease from '@tabler/icons-react/icons/IconTextIncrease';
import IconTimeline from '@tabler/icons-react/icons/IconTimeline';
import IconTrash from '@tabler/icons-react/icons/IconTrash';
import IconTypography from '@tabler/icons-react/icons/IconTypography';
import IconUser from '@tabler/icons-react/icons/IconUser';
import IconUsers from '@tabler/icons-react/icons/IconUsers';
import IconX from '@tabler/icons-react/icons/IconX';

export type IconComponent = Icon;

export const ICON_SIZE_BAR = 20;
export const ICON_SIZE_LIST = 16;

/** Icons by interface role. */
export const ICONS = {
  cases: IconFolders,
  images: IconPhoto,
  persons: IconUsers,
  places: IconMapPin,
  recordings: IconMovie,
  audio: IconMusic,
  events: IconCalendarTime,
  activity: IconHistory,
  search: IconSearch,
  help: IconHelp,
  settings: IconSettings,
  undo: IconArrowBackUp,
  redo: IconArrowForwardUp,
  more: IconDots,
  pin: IconPin,
  pinned: IconPinned,
  warning: IconAlertTriangle,
  board: IconLayoutBoard,
  map: IconMap,
  timeline: IconTimeline,
  chevronDown: IconChevronDown,
  chevronRight: IconChevronRight,
  chevronLeft: IconChevronLeft,
  close: IconX,
  collapse: IconChevronsRight,
  expand: IconChevronsLeft,
  hint: IconQuestionMark,
  add: IconPlus,
  category: IconCategory,
  fit: IconArrowsMaximize,
  move: IconArrowsMove,
  bts: IconAntenna,
  today: IconCalendarEvent,
  minus: IconMinus,
  eye: IconEye,
  eyeOff: IconEyeOff,
  copy: IconCopy,
  trash: IconTrash,
  palette: IconPalette,
  toFront: IconArrowBarToUp,
  toBack: IconArrowBarToDown,
  layerUp: IconArrowUp,
  layerDown: IconArrowDown,
  open: IconExternalLink,
  play: IconPlayerPlay,
  label: IconTextCaption,
  textSmaller: IconTextDecrease,
  textBigger: IconTextIncrease,
  link: IconLink,
  note: IconNote,
  line: IconLine,
  recording: IconMovie,
} as const satisfies Record<string, IconComponent>;

export type IconName = keyof typeof ICONS;

/** Icons by tool or element kind. */
export const TOOL_ICONS = {
  select: IconPointer,
  note: IconNote,
  heading: IconHeading,
  connection: IconLink,
  brush: IconBrush,
  line: IconLine,
  area: IconPolygon,
  text: IconTypography,
  snippet: IconCrop,
  photo: IconPhoto,
  person: IconUser,
  place: IconMapPin,
  map: IconMap,
  timeline: IconTimeline,
  event: IconCalendarTime,
  chronicle: IconListDetails,
  phone: IconPhone,
  recording: IconMovie,
} as const satisfies Record<string, IconComponent>;

export type ToolIconName = keyof typeof TOOL_ICONS;
