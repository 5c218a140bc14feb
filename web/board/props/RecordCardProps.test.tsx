// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { newEventCard } from '../../model/elementFactories';
import { newCase } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { contextMenuStore } from '../../ui/contextMenu/contextMenuStore';
import { timelinesStore } from '../../timelines/timelinesStore';
import { EventCardProps } from './RecordCardProps';
import { composePage } from '../../compose';

composePage();

beforeEach(() => {
  workspaceStore.setState({ ready: true, cases: [{ ...newCase('Sprawa'), id: 'case' }], toasts: [] });
  caseEventsStore.setState({ ready: true, events: {} });
  timelinesStore.setState({ ready: true, timelines: {} });
  contextMenuStore.getState().closeMenu();
});
afterEach(cleanup);

const addButton = () => screen.getByRole('button', { name: 'Dodaj na oś czasu…' });

describe('the event card\'s "Dodaj na oś czasu…"', () => {
  it.each([
    ['an undated event', () => caseEventsStore.getState().createEvent('case', { title: 'Kiedyś' }) as string],
    ['a missing event', () => 'gone'],
  ])('is disabled for %s, titled to set the date first', (_label, eventId) => {
    render(<EventCardProps element={newEventCard({ x: 0, y: 0 }, eventId())} />);
    expect(addButton()).toHaveProperty('disabled', true);
    expect(addButton().getAttribute('title')).toBe('Najpierw ustaw datę wydarzenia');
  });

  it('opens the timelines of the event\'s case below itself for a dated event', () => {
    const eventId = caseEventsStore.getState().createEvent('case', { title: 'Spotkanie', start: Date.UTC(2024, 4, 6, 9) }) as string;
    act(() => {
      timelinesStore.getState().createTimeline('case', 'Śledztwo');
    });
    render(<EventCardProps element={newEventCard({ x: 0, y: 0 }, eventId)} />);
    expect(addButton()).toHaveProperty('disabled', false);
    fireEvent.click(addButton());
    const labels = contextMenuStore.getState().menu?.items.map((item) => ('label' in item ? item.label : '-'));
    expect(labels).toEqual(['Śledztwo', '+ Nowa oś czasu']);
  });
});
