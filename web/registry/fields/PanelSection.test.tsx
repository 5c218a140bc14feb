// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { PanelSection } from './PanelSection';

afterEach(cleanup);

describe('PanelSection', () => {
  it.each([
    [true, 'true', 1],
    [false, 'false', 0],
  ])('opened %s at first, then toggled by its head', (defaultOpen, expanded, bodies) => {
    const { container } = render(
      <PanelSection title="Notatka" defaultOpen={defaultOpen}>
        <input aria-label="pole" />
      </PanelSection>,
    );
    const head = screen.getByRole('button', { name: 'Notatka' });
    // The head's only text is the title: code finds a section by it.
    expect(head.textContent?.trim()).toBe('Notatka');
    expect(head.getAttribute('aria-expanded')).toBe(expanded);
    expect(container.querySelectorAll('.section-body')).toHaveLength(bodies);
    fireEvent.click(head);
    expect(head.getAttribute('aria-expanded')).toBe(String(!defaultOpen));
    expect(screen.queryAllByRole('textbox', { name: 'pole' })).toHaveLength(1 - bodies);
  });

  it('opens by default', () => {
    render(<PanelSection title="Powiązania">treść</PanelSection>);
    expect(screen.getByRole('button', { name: 'Powiązania' }).getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByText('treść').className).toBe('section-body');
  });
});
