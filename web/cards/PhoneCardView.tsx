// The phone-number card: the number, its label and the persons of the card
// index who have it. It holds its number itself, so it is never missing.
import { Line, Rect, Text } from 'react-konva';
import type { PhoneElement } from '../model/boardRecords';
import { usePersons } from '../registry/personsStore';
import type { Theme } from '../ui/themes';
import { corkPrint, paperSheet } from './cardLooks';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { phoneOwnersLine } from './phoneOwners';
import { SpacedLine } from './SpacedLine';

export function PhoneCardView({ el, theme }: { el: PhoneElement; theme: Theme }) {
  const persons = usePersons((s) => s.persons);
  const owners = phoneOwnersLine(persons, el.number);
  const paper = theme.board.kind === 'grid';
  const W = el.width;
  const H = el.height;
  const k = fontScaleOf(el);
  const width = Math.max(0, W - 24);
  const family = elementFontFamily(el, paper ? 'Courier Prime' : 'Caveat Brush');
  const label = (el.label ?? '').trim() !== '' ? el.label ?? '' : null;
  return (
    <>
      {paper ? (
        <>
          <Rect width={W} height={H} {...paperSheet()} />
          <SpacedLine
            name="card-header"
            y={10}
            width={W}
            height={11}
            text="NUMER TELEFONU"
            align="center"
            fontFamily="Courier Prime"
            fontStyle="bold"
            fontSize={11}
            letterSpacing={3}
            fill="#1f3a5f"
          />
          <Line points={[12, 28, W - 12, 28]} stroke="#b3261e" strokeWidth={1.5} listening={false} />
        </>
      ) : (
        <>
          <Rect width={W} height={H} {...corkPrint('#f3e9c6')} />
          <Line points={[0, 30, W, 30]} stroke="#c0392b" strokeWidth={1.5} opacity={0.7} listening={false} />
          <Text
            x={12}
            y={4}
            width={width}
            text="Numer telefonu"
            fontFamily="Caveat Brush"
            fontSize={20}
            fill="#2a1b0e"
            wrap="none"
            listening={false}
          />
        </>
      )}
      <Text
        name="phone-number"
        x={12}
        y={36}
        width={width}
        text={el.number !== '' ? el.number : '—'}
        fontFamily={paper ? 'Courier Prime' : 'Caveat Brush'}
        fontStyle={paper ? 'bold' : 'normal'}
        fontSize={paper ? 22 * k : 30 * k}
        fill={paper ? '#1f2a37' : '#1a1410'}
        wrap="none"
        ellipsis
        listening={false}
      />
      {label !== null && (
        <Text
          name="phone-label"
          x={12}
          y={36 + (paper ? 28 : 34) * k}
          width={width}
          text={label}
          fontFamily={family}
          fontSize={paper ? 12 * k : 18 * k}
          fill="#52606d"
          wrap="none"
          ellipsis
          listening={false}
        />
      )}
      <Text
        name="phone-owners"
        x={12}
        y={H - (paper ? 34 : 40)}
        width={width}
        height={paper ? 28 : 34}
        text={owners.text}
        fontFamily={family}
        fontSize={paper ? 11 * k : 17 * k}
        fill={owners.color}
        wrap="word"
        ellipsis
        listening={false}
      />
    </>
  );
}
