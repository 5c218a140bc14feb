// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DocumentErrorBoundary } from './DocumentErrorBoundary';
import { DrawerErrorBoundary } from './DrawerErrorBoundary';
import { failedDocuments } from './failedDocuments';

afterEach(cleanup);
beforeEach(() => localStorage.clear());

describe('DocumentErrorBoundary', () => {
  it('names the failed map in place, remembers it, and forgets it once it is drawn again', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let fails = true;
    function Editor() {
      if (fails) throw new Error('rysowanie');
      return <p>mapa</p>;
    }
    render(
      <>
        <DocumentErrorBoundary kind="map" id="m1" name="Port">
          <Editor />
        </DocumentErrorBoundary>
        <p>reszta strony</p>
      </>,
    );
    expect(screen.getByRole('alert').textContent).toContain('Nie udało się wyświetlić mapy „Port”.');
    expect(screen.getByText('reszta strony')).toBeTruthy();
    expect(failedDocuments()).toEqual([{ kind: 'map', id: 'm1', name: 'Port' }]);
    fails = false;
    fireEvent.click(screen.getByRole('button', { name: 'Spróbuj ponownie' }));
    expect(screen.getByText('mapa')).toBeTruthy();
    expect(failedDocuments()).toEqual([]);
    error.mockRestore();
  });

  it('reads a damaged memory of failures as none', () => {
    localStorage.setItem('quovra.failedDocs.v1', '{"kind":');
    expect(failedDocuments()).toEqual([]);
    localStorage.setItem('quovra.failedDocs.v1', JSON.stringify([{ kind: 'map', id: 5 }, { kind: 'timeline', id: 't', name: 'Noc' }]));
    expect(failedDocuments()).toEqual([{ kind: 'timeline', id: 't', name: 'Noc' }]);
  });
});

describe('DrawerErrorBoundary', () => {
  it('shows its notice in the drawer and leaves the rest of the page', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Broken(): never {
      throw new Error('szuflada');
    }
    render(
      <>
        <DrawerErrorBoundary name="events">
          <Broken />
        </DrawerErrorBoundary>
        <p>reszta strony</p>
      </>,
    );
    expect(screen.getByRole('alert').textContent).toContain('Nie udało się wyświetlić zawartości tej szuflady.');
    expect(screen.getByText('reszta strony')).toBeTruthy();
    error.mockRestore();
  });
});
