// The place card: a printed file card with picture and text columns on
// paper, an aged print over a torn category slip on cork. The picture area
// shows the place's photo, its mini map or both.
import { Group, Rect, Text } from 'react-konva';
import type { PlaceCardElement } from '../model/boardRecords';
import type { Place } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { placeDisplayName } from '../model/placeVocabulary';
import { usePlaces } from '../registry/placesStore';
import type { Theme } from '../ui/themes';
import { corkPrint, paperSheet } from './cardLooks';
import { isFieldShown } from './cardFields';
import { CoverImage } from './CoverImage';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { MISSING_PLACE_TEXT, MissingRecordCard } from './MissingRecordCard';
import { placeCardColumns, placeCardMedia, placeCategoryLine, shortDescription, splitPlaceMedia } from './placeCardLayout';
import { PlaceMiniMap } from './PlaceMiniMap';
import { FileCardHeader, PaperCaption, TornSlip } from './RecordCardPieces';
import { CornerStamp } from './StampView';
import { effectiveStamp, type Box } from './stamps';
import { wrapText } from './textMetrics';
import { useBoardImage } from './useBoardImage';

interface LookProps {
  el: PlaceCardElement;
  place: Place;
  image: HTMLImageElement | null;
  caseId: string | undefined;
}

interface PlaceMediaProps extends LookProps {
  box: Box;
  dark: boolean;
}

/** The photo, the mini map, or both split across the box. */
export function PlaceMedia({ el, place, image, caseId, box, dark }: PlaceMediaProps) {
  const { photo, map } = splitPlaceMedia(placeCardMedia(el), box);
  return (
    <>
      {photo !== null && <CoverImage {...photo} dark={dark} image={image} />}
      {map !== null && <PlaceMiniMap el={el} place={place} caseId={caseId} {...map} />}
    </>
  );
}

const PLACE_STAMP = 'MIEJSCE';

function placeStamp(el: PlaceCardElement) {
  return isFieldShown(el, 'stamp') ? effectiveStamp(el.stamp, PLACE_STAMP) : null;
}

interface PaperCategoryProps {
  place: Place;
  x: number;
  y: number;
  width: number;
  align?: 'center';
}

/** The place's category on one line of a paper card. */
function PaperCategory({ place, x, y, width, align }: PaperCategoryProps) {
  return (
    <Text
      name="place-category"
      x={x}
      y={y}
      width={width}
      text={placeCategoryLine(place)}
      align={align}
      fontFamily="Courier Prime"
      fontSize={12}
      fill="#52606d"
      wrap="none"
      ellipsis
      listening={false}
    />
  );
}

function PaperPlaceCard(props: LookProps) {
  const { el, place } = props;
  const W = el.width;
  const H = el.height;
  const k = fontScaleOf(el);
  const stamp = placeStamp(el);
  const title = placeDisplayName(place);
  const category = isFieldShown(el, 'category');

  if (el.display === 'photo') {
    const box = { x: 14, y: 50, width: W - 28, height: H - 110 };
    return (
      <>
        <Rect width={W} height={H} {...paperSheet()} />
        <FileCardHeader title="QUOVRA MIEJSCA" width={W} titleY={22} ruleY={38} />
        <PlaceMedia {...props} box={box} dark={false} />
        <CornerStamp stamp={stamp} {...box} />
        <PaperCaption name="place-title" y={H - 54} width={W} text={title} />
        {category && <PaperCategory place={place} x={14} y={H - 32} width={Math.max(0, W - 28)} align="center" />}
      </>
    );
  }

  const { mw, tx, tw } = placeCardColumns(W, 14);
  const family = elementFontFamily(el, 'Courier Prime');
  const description = shortDescription(place.description) || '—';
  return (
    <>
      <Rect width={W} height={H} {...paperSheet()} />
      <FileCardHeader title="QUOVRA MIEJSCA" width={W} titleY={22} ruleY={38} />
      <PlaceMedia {...props} box={{ x: 14, y: 50, width: mw, height: H - 64 }} dark={false} />
      <Text
        name="place-title"
        x={tx}
        y={50}
        width={tw}
        height={38}
        text={title}
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={15 * k}
        lineHeight={1.15}
        fill="#1f2a37"
        wrap="word"
        ellipsis
        listening={false}
      />
      {category && <PaperCategory place={place} x={tx} y={92} width={tw} />}
      {isFieldShown(el, 'description') && (
        <Text
          name="place-description"
          x={tx}
          y={114}
          width={tw}
          height={Math.max(0, H - 128)}
          text={wrapText(description, tw, family, 12 * k)}
          fontFamily={family}
          fontSize={12 * k}
          lineHeight={1.2}
          fill="#1f2a37"
          ellipsis
          listening={false}
        />
      )}
      <CornerStamp stamp={stamp} x={14} y={50} width={W - 28} height={H - 64} />
    </>
  );
}

function CorkPlaceCard(props: LookProps) {
  const { el, place } = props;
  const W = el.width;
  const H = el.height;
  const basic = el.display === 'basic';
  const pw = basic ? 0.8 * W : W;
  const ph = basic ? 0.78 * H : H;
  const m = Math.round(0.06 * pw);
  const band = Math.round(Math.max(40, 0.21 * ph));
  const stamp = placeStamp(el);
  const box = { x: m, y: m, width: Math.max(0, pw - 2 * m), height: Math.max(0, ph - m - band) };
  return (
    <>
      <Rect width={W} height={H} fill="rgba(0,0,0,0)" />
      {basic && isFieldShown(el, 'category') && (
        <Group x={0.3 * W} y={H - 0.3 * H} rotation={2}>
          <TornSlip id={el.id} width={0.7 * W} height={0.3 * H} />
          <Text
            name="place-category"
            x={16}
            y={0.08 * H + 4}
            width={Math.max(0, 0.7 * W - 24)}
            height={Math.max(0, 0.22 * H - 10)}
            text={placeCategoryLine(place)}
            verticalAlign="middle"
            fontFamily="Caveat"
            fontSize={22}
            fill="#2a1b0e"
            wrap="none"
            ellipsis
            listening={false}
          />
        </Group>
      )}
      <Group rotation={basic ? -1.5 : 0}>
        <Rect width={pw} height={ph} {...corkPrint()} />
        <PlaceMedia {...props} box={box} dark />
        <CornerStamp stamp={stamp} {...box} />
        <Text
          name="place-title"
          x={m}
          y={ph - band + 4}
          width={Math.max(0, pw - 2 * m)}
          height={Math.max(0, band - 8)}
          text={placeDisplayName(place)}
          align="center"
          verticalAlign="middle"
          fontFamily="Caveat Brush"
          fontSize={26}
          fill="#1a1410"
          wrap="none"
          ellipsis
          listening={false}
        />
      </Group>
    </>
  );
}

export function PlaceCardView({ el, theme, caseId }: { el: PlaceCardElement; theme: Theme; caseId?: string }) {
  const place = usePlaces((s) => getOwn(s.places, el.placeId));
  const image = useBoardImage(place?.photoImageId);
  if (place === undefined) return <MissingRecordCard el={el} theme={theme} text={MISSING_PLACE_TEXT} />;
  const props = { el, place, image, caseId };
  return theme.board.kind === 'grid' ? <PaperPlaceCard {...props} /> : <CorkPlaceCard {...props} />;
}
