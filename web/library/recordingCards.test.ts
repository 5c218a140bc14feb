import { describe, expect, it } from 'vitest';
import { getOwn } from '../model/recordHelpers';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore } from '../model/workspaceStore';
import { insertVideoLink } from './recordingCards';

function setup() {
  const workspace = createWorkspaceStore(noPersistence);
  const caseId = workspace.getState().createCase('Sprawa');
  const boardId = workspace.getState().createBoard(caseId, 'Tablica');
  workspace.getState().openBoard(boardId);
  workspace.getState().setTool('note');
  const elements = () => getOwn(workspace.getState().boards, boardId)?.elements ?? [];
  return { workspace, elements };
}

describe('insertVideoLink', () => {
  it('adds a 320 × 120 link card named after the service and the video, selected, the tool unchanged', () => {
    const { workspace, elements } = setup();
    expect(insertVideoLink('  https://youtu.be/abc123?si=x ', { x: 100, y: 100 }, false, workspace)).toBe(true);
    const [card] = elements();
    expect(card).toMatchObject({
      kind: 'recording',
      url: 'https://youtu.be/abc123?si=x',
      title: 'YouTube abc123',
      x: 100,
      y: 100,
      width: 320,
      height: 120,
      moments: [],
    });
    expect(workspace.getState().selection).toEqual([card.id]);
    expect(workspace.getState().tool).toBe('note');
    workspace.getState().undo();
    expect(elements()).toEqual([]);
  });

  it('centres the card on the point when asked', () => {
    const { workspace, elements } = setup();
    insertVideoLink('https://streamable.com/e/xyz', { x: 500, y: 300 }, true, workspace);
    expect(elements()[0]).toMatchObject({ x: 340, y: 240, title: 'Streamable xyz' });
  });

  it('takes a link of another service with its host as title', () => {
    const { workspace, elements } = setup();
    expect(insertVideoLink('https://example.org/film', { x: 0, y: 0 }, false, workspace)).toBe(true);
    expect(elements()[0]).toMatchObject({ title: 'example.org', url: 'https://example.org/film' });
  });

  it.each([
    ['no link', 'nagranie z przesłuchania'],
    ['another scheme', 'ftp://youtube.com/watch?v=a'],
    ['a link over 2000 characters', `https://youtube.com/watch?v=${'a'.repeat(2000)}`],
  ])('refuses %s', (_name, text) => {
    const { workspace, elements } = setup();
    expect(insertVideoLink(text, { x: 0, y: 0 }, false, workspace)).toBe(false);
    expect(elements()).toEqual([]);
  });

  it('refuses without an open board', () => {
    const { workspace } = setup();
    workspace.setState({ activeBoardId: null });
    expect(insertVideoLink('https://youtu.be/abc', { x: 0, y: 0 }, false, workspace)).toBe(false);
  });
});
