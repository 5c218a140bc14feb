// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { mapsStore } from '../maps/mapsStore';
import { newCase } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { byId, link, mapDoc, marker, onMap, onTimeline, timelineDoc } from '../registry/links/linkFixtures';
import { linksStore } from '../registry/links/linksStore';
import { clearCaseRelationsCache } from '../registry/links/relations';
import { personsStore } from '../registry/personsStore';
import { patchItem } from './timelineItemOps';
import { timelinesStore } from './timelinesStore';
import { useMapLinkedItems, useShapeTimeLabels } from './useMapLinks';
import { composePage } from '../compose';

composePage();

const local = (h: number, m: number) => new Date(2024, 4, 6, h, m).getTime();
let renders = 0;

function Marks() {
  renders += 1;
  const labels = useShapeTimeLabels('m1');
  const linked = useMapLinkedItems('t1');
  return <p>{JSON.stringify({ labels: [...labels], linked: [...linked] })}</p>;
}

const shown = (container: HTMLElement) => JSON.parse(container.textContent ?? '');

beforeEach(() => {
  clearCaseRelationsCache();
  renders = 0;
  workspaceStore.setState({ ready: true, cases: [{ ...newCase('Sprawa'), id: 'A' }], boards: {}, toasts: [] });
  caseEventsStore.setState({ ready: true, events: {} });
  const timeline = timelineDoc('t1', 'A', ['i1', 'i2']);
  const events = timeline.events.map((item, index) => ({ ...item, start: [local(9, 30), local(8, 5)][index] }));
  timelinesStore.setState({ ready: true, timelines: byId({ ...timeline, events }) });
  mapsStore.setState({ ready: true, maps: byId(mapDoc('m1', 'A', [marker('s1')])) });
  linksStore.setState({
    ready: true,
    links: byId(link('l1', 'A', onTimeline('t1', 'i1'), onMap('m1', 's1')), link('l2', 'A', onMap('m1', 's1'), onTimeline('t1', 'i2'))),
  });
});
afterEach(cleanup);

describe('the map link hooks', () => {
  it('follow the links and re-render only when what they give changes', () => {
    const { container } = render(<Marks />);
    expect(shown(container)).toEqual({ labels: [['s1', '08:05']], linked: ['i1', 'i2'] });
    const settled = renders;

    act(() => {
      personsStore.getState().createPerson({ firstName: 'Anna' });
      workspaceStore.getState().toast('info', 'Coś innego');
    });
    expect(renders).toBe(settled);

    act(() => timelinesStore.getState().changeTimeline('t1', (timeline) => patchItem(timeline, 'i2', { start: local(10, 0) })));
    expect(shown(container)).toEqual({ labels: [['s1', '09:30']], linked: ['i1', 'i2'] });

    act(() => mapsStore.setState({ maps: byId(mapDoc('m1', 'A', [])) }));
    expect(shown(container)).toEqual({ labels: [], linked: [] });
  });
});
