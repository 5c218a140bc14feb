import { describe, expect, it } from 'vitest';
import { newEventCard, newPersonCard } from '../../model/elementFactories';
import { newPerson, newPlace } from '../../model/recordFactories';
import { board, byId, mapDoc, marker, note, refText, timelineDoc } from '../links/linkFixtures';
import { placeReferences } from './placeReferences';

const at = { x: 0, y: 0 };

function docs() {
  const mentioning = { places: ['bar'] };
  const timeline = timelineDoc('t1', 'A', ['i1', 'i2']);
  timeline.events = timeline.events.map((item) => (item.id === 'i2' ? { ...item, ...mentioning } : item));
  return {
    boards: byId(
      board('b1', 'A', [
        { ...note('n1', 'Spotkanie\nw barze'), ...mentioning },
        note('n2', 'Bez wzmianki'),
        { ...newPersonCard(at, 'jan'), id: 'pc', ...mentioning },
        { ...newEventCard(at, 'e1'), id: 'ec', ...mentioning },
        { ...note('n3', 'Inne miejsce'), places: ['harbour'] },
      ]),
    ),
    maps: byId(mapDoc('m1', 'A', [{ ...marker('s1', 'Punkt'), ...mentioning }, marker('s2', 'Obok')])),
    timelines: byId(timeline),
    persons: byId({ ...newPerson({ firstName: 'Jan', lastName: 'Kos' }), id: 'jan' }),
    places: byId({ ...newPlace({ name: 'Bar' }), id: 'bar' }),
  };
}

describe('place references', () => {
  it('lists board elements, then map shapes, then timeline items mentioning the place, with their texts', () => {
    const rows = placeReferences('bar', docs()).map((row) => [refText(row.ref), row.text]);
    expect(rows).toEqual([
      ['boardElement:b1:n1', 'Tablica · Tablica b1 › Spotkanie'],
      ['boardElement:b1:pc', 'Tablica · Tablica b1 › Jan Kos'],
      // No case events among the documents: an event card reads as its kind.
      ['boardElement:b1:ec', 'Tablica · Tablica b1 › Karta wydarzenia'],
      ['mapShape:m1:s1', 'Mapa · Mapa m1 › Punkt'],
      ['timelineEvent:t1:i2', 'Oś czasu · Oś t1 › Zdarzenie i2'],
    ]);
  });

  it('finds nothing for a place no item mentions', () => {
    expect(placeReferences('nowhere', docs())).toEqual([]);
  });
});
