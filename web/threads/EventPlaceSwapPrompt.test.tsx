// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { caseEventsStore } from '../registry/caseEventsStore';
import { placesStore } from '../registry/placesStore';
import { ConfirmProvider } from '../ui/ConfirmProvider';
import { EventPlaceSwapPrompt } from './EventPlaceSwapPrompt';
import { activate, boardOf, caseEvent, place, seedRegistry, toastTexts } from './threadFixtures';
import { threadPromptStore } from './threadPromptStore';

const QUESTION = 'Wydarzenie „Napad” ma już miejsce „Bank”. Zastąpić je miejscem „Port”?';

beforeEach(() => {
  activate(boardOf([]));
  threadPromptStore.setState({ bubble: null, swap: null });
  seedRegistry({
    places: [place('bank', 'Bank'), place('port', 'Port')],
    events: [caseEvent('napad', { title: 'Napad', placeId: 'bank' })],
  });
  render(
    <ConfirmProvider>
      <EventPlaceSwapPrompt />
    </ConfirmProvider>,
  );
});

afterEach(cleanup);

const ask = () => act(() => threadPromptStore.setState({ swap: { eventId: 'napad', placeId: 'port' } }));

describe('EventPlaceSwapPrompt', () => {
  it('takes the request at once and asks with "Zastąp" / "Zostaw"', async () => {
    ask();
    expect(threadPromptStore.getState().swap).toBeNull();
    expect(await screen.findByText(QUESTION)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Zastąp' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Zostaw' })).toBeTruthy();
  });

  it('"Zostaw" keeps the old place', async () => {
    ask();
    fireEvent.click(await screen.findByRole('button', { name: 'Zostaw' }));
    await act(async () => {});
    expect(caseEventsStore.getState().events.napad.placeId).toBe('bank');
    expect(toastTexts()).toEqual([]);
  });

  it('"Zastąp" replaces the place with its toast', async () => {
    ask();
    fireEvent.click(await screen.findByRole('button', { name: 'Zastąp' }));
    await act(async () => {});
    expect(caseEventsStore.getState().events.napad.placeId).toBe('port');
    expect(toastTexts()).toEqual(['info: Miejsce wydarzenia „Napad”: Port.']);
  });

  it('names the old place empty when it vanished meanwhile', async () => {
    act(() => placesStore.setState({ places: { port: placesStore.getState().places.port } }));
    ask();
    expect(await screen.findByText('Wydarzenie „Napad” ma już miejsce „”. Zastąpić je miejscem „Port”?')).toBeTruthy();
  });

  it('asks nothing when the new place is gone', async () => {
    act(() => placesStore.setState({ places: {} }));
    ask();
    await act(async () => {});
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
