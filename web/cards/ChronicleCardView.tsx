// The chronicle card: the case's events (and, when the card says so, the
// items of its timelines) as a table whose rows scroll with the wheel over
// the card; in a PNG export the first rows and how many more.
import type Konva from 'konva';
import { useCallback, useState, useSyncExternalStore } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { Board, ChronicleCardElement } from '../model/boardRecords';
import { followDocStores, isPngExportActive } from '../model/docStores';
import type { Theme } from '../ui/themes';
import { CHRONICLE_COLUMNS, chronicleCardLayout, chronicleRowsThatFit } from '../timelines/chronicleCardLayout';
import { useChronicleRowSelection } from '../timelines/chronicleRowSelection';
import { useChronicleRows } from '../timelines/useChronicleRows';
import { shadow } from './cardLooks';
import {
  CHRONICLE_ADD_ROW,
  chroniclePage,
  chronicleScrollText,
  chronicleWheelOffset,
  setChronicleScroll,
  useChronicleScroll,
} from './chroniclePage';
import { ChronicleAddRow, ChronicleRowView, type ChronicleColors } from './ChronicleRowView';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { SpacedLine } from './SpacedLine';

const followExport = (listener: () => void) => followDocStores(['pngExport'], listener);

/** Whether the board is drawn as the PNG export will show it. */
function useExporting(): boolean {
  return useSyncExternalStore(followExport, isPngExportActive, isPngExportActive);
}

const PAPER_COLORS: ChronicleColors = {
  ink: '#1f2a37',
  muted: '#52606d',
  grid: 'rgba(15,30,50,0.22)',
  zebra: 'rgba(31,58,95,0.05)',
  button: '#ffffff',
};

const CORK_COLORS: ChronicleColors = {
  ink: '#1a1410',
  muted: '#4a3a28',
  grid: 'rgba(74,58,40,0.35)',
  zebra: 'rgba(120,80,20,0.10)',
  button: '#f3e9c6',
};

const DEFAULT_TITLE = 'Kronika';

interface ChronicleCardProps {
  el: ChronicleCardElement;
  theme: Theme;
  board: Pick<Board, 'id' | 'caseId'>;
}

export function ChronicleCardView({ el, theme, board }: ChronicleCardProps) {
  const paper = theme.board.kind === 'grid';
  const W = el.width;
  const H = el.height;
  const k = fontScaleOf(el);
  const hasCase = board.caseId !== '';
  const rows = useChronicleRows(board.caseId, el.filter, el.includeTimelines);
  const exporting = useExporting();
  const stored = useChronicleScroll(el.id);
  const selection = useChronicleRowSelection(el.id);
  const [hoveredKey, setHoveredKey] = useState<string | null>(null);
  const onRowHover = useCallback(
    (key: string, isOver: boolean): void => setHoveredKey((current) => (isOver ? key : current === key ? null : current)),
    [],
  );

  const layout = chronicleCardLayout(W, paper, k);
  const colors = paper ? PAPER_COLORS : CORK_COLORS;
  const family = elementFontFamily(el, paper ? 'Courier Prime' : 'Caveat');
  const all = exporting || !hasCase ? rows : [...rows, CHRONICLE_ADD_ROW];
  const fit = chronicleRowsThatFit(H, layout);
  const page = chroniclePage(all, fit, stored, exporting);
  const scrolls = !exporting && all.length > fit;
  const shownHeight = Math.min(H - layout.top - 12, Math.max(1, page.rows.length) * layout.rowH);
  const gridBottom = layout.top + shownHeight;

  const onWheel = (event: Konva.KonvaEventObject<WheelEvent>): void => {
    if (!scrolls) return;
    // The card's own scroll: the board, which listens on the canvas
    // container, neither zooms nor scrolls.
    event.cancelBubble = true;
    event.evt.preventDefault();
    event.evt.stopPropagation();
    setChronicleScroll(el.id, chronicleWheelOffset(page.offset, event.evt.deltaY, all.length, fit));
  };

  return (
    <Group name="chronicle-card" onWheel={onWheel}>
      <Rect
        width={W}
        height={H}
        fill={paper ? '#fbfaf6' : '#efe4c4'}
        cornerRadius={paper ? 3 : 0}
        stroke="rgba(15,30,50,0.14)"
        strokeWidth={1}
        {...(paper ? shadow('#0b1a2a', 8, 1, 3, 0.22) : shadow('#120800', 14, 1, 3, 0.5))}
        perfectDrawEnabled={false}
        shadowForStrokeEnabled={false}
      />
      {paper ? (
        <SpacedLine
          name="chronicle-title"
          x={12}
          y={12}
          width={Math.max(0, W - 24)}
          height={14 * k}
          text={el.title || DEFAULT_TITLE}
          fontFamily="Courier Prime"
          fontStyle="bold"
          fontSize={14 * k}
          letterSpacing={2}
          fill="#1f3a5f"
          ellipsis
        />
      ) : (
        <Text
          name="chronicle-title"
          x={12}
          y={6}
          width={Math.max(0, W - 24)}
          text={el.title || DEFAULT_TITLE}
          fontFamily="Caveat Brush"
          fontSize={26 * k}
          fill={colors.ink}
          wrap="none"
          ellipsis
          listening={false}
        />
      )}
      <Line points={[12, layout.head - 6, W - 12, layout.head - 6]} stroke="#b3261e" strokeWidth={1.5} listening={false} />
      {[layout.when, layout.where, layout.who, layout.desc].map((column, i) => (
        <Text
          key={CHRONICLE_COLUMNS[i]}
          name="chronicle-colhead"
          x={column.x + 3}
          y={layout.head + 1}
          width={Math.max(0, column.width - 6)}
          text={CHRONICLE_COLUMNS[i]}
          fontFamily={family}
          fontStyle="bold"
          fontSize={layout.size}
          fill={colors.muted}
          wrap="none"
          listening={false}
        />
      ))}
      <Line points={[12, layout.top - 2, W - 12, layout.top - 2]} stroke={colors.grid} strokeWidth={1} listening={false} />
      {[layout.where, layout.who, layout.desc].map((column) => (
        <Line
          key={column.x}
          points={[column.x, layout.head, column.x, gridBottom]}
          stroke={colors.grid}
          strokeWidth={1}
          listening={false}
        />
      ))}
      {exporting && page.rows.length === 0 && page.more === 0 && (
        <Text
          x={12}
          y={layout.top}
          width={Math.max(0, W - 24)}
          text="Brak wydarzeń."
          fontFamily={family}
          fontSize={layout.size}
          fill={colors.muted}
          listening={false}
        />
      )}
      {page.rows.map((row, i) => {
        const y = layout.top + i * layout.rowH;
        if (row.kind === 'add') {
          return <ChronicleAddRow key={row.key} y={y} width={W} layout={layout} family={family} caseId={board.caseId} />;
        }
        return (
          <ChronicleRowView
            key={row.key}
            elId={el.id}
            row={row}
            n={page.offset + i}
            y={y}
            width={W}
            layout={layout}
            family={family}
            colors={colors}
            selected={selection.includes(row.key)}
            boardId={board.id}
            hovered={hoveredKey === row.key}
            onHover={onRowHover}
            timelineCaseId={exporting || !hasCase ? null : board.caseId}
          />
        );
      })}
      {page.more > 0 && (
        <Text
          name="chronicle-more"
          x={12}
          y={layout.top + page.rows.length * layout.rowH + 2}
          text={`+${page.more} więcej`}
          fontFamily={family}
          fontStyle={paper ? 'bold' : 'normal'}
          fontSize={layout.size}
          fill={colors.muted}
          listening={false}
        />
      )}
      {scrolls && (
        <Text
          name="chronicle-scroll"
          x={12}
          y={H - 16}
          width={Math.max(0, W - 24)}
          align="right"
          text={chronicleScrollText(page.offset, page.rows.length, all.length)}
          fontFamily="Courier Prime"
          fontSize={10}
          fill={colors.muted}
          listening={false}
        />
      )}
    </Group>
  );
}
