// @vitest-environment jsdom
import Konva from 'konva';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { newBoard } from '../model/recordFactories';
import { newChronicleCard } from '../model/elementFactories';
import { workspaceStore } from '../model/workspaceStore';
import { chronicleEditStore, chronicleElementFont, closeChronicleEdit, openChronicleDescEditor } from './chronicleEdit';

interface FakeNode {
  id(): string;
  getAbsolutePosition(): { x: number; y: number };
  width(): number;
  height(): number;
  getAbsoluteRotation(): number;
  getAbsoluteScale(): { x: number; y: number };
}

function fakeStage(left: number, top: number, nodes: FakeNode[]) {
  const container = document.createElement('div');
  container.getBoundingClientRect = () => ({ left, top, right: 0, bottom: 0, width: 0, height: 0, x: left, y: top, toJSON: () => ({}) });
  return {
    container: () => container,
    findOne: (match: (node: FakeNode) => boolean) => nodes.find(match),
  };
}

function descNode(id: string, rotation = 0): FakeNode {
  return {
    id: () => id,
    getAbsolutePosition: () => ({ x: 100, y: 50 }),
    width: () => 159,
    height: () => 26,
    getAbsoluteRotation: () => rotation,
    getAbsoluteScale: () => ({ x: 0.5, y: 0.5 }),
  };
}

const stages = Konva.stages as unknown as object[];
let added: object[] = [];

function addStage(stage: object) {
  stages.push(stage);
  added.push(stage);
}

beforeEach(() => {
  added = [];
  const board = newBoard('A', 'Tablica');
  const plain = { ...newChronicleCard({ x: 0, y: 0 }), id: 'plain' };
  const styled = { ...newChronicleCard({ x: 0, y: 0 }), id: 'styled', textFont: 'caveat' as const };
  workspaceStore.setState({
    boards: { [board.id]: { ...board, elements: [plain, styled] } },
    activeBoardId: board.id,
  });
  closeChronicleEdit();
});

afterEach(() => {
  for (const stage of added) stages.splice(stages.indexOf(stage), 1);
});

describe('openChronicleDescEditor', () => {
  it('opens over the description cell of the first stage that draws it, turned like the card', () => {
    addStage(fakeStage(0, 0, [descNode('chronicle-desc:other:e:a')]));
    addStage(fakeStage(20, 30, [descNode('chronicle-desc:styled:e:a', 15)]));
    addStage(fakeStage(900, 900, [descNode('chronicle-desc:styled:e:a')]));
    expect(openChronicleDescEditor('styled', 'e:a', 'a', 'stary opis', 11)).toBe(true);
    expect(chronicleEditStore.getState().edit).toEqual({
      eventId: 'a',
      initial: 'stary opis',
      left: 120,
      top: 80,
      width: 159,
      height: 26,
      rotation: 15,
      scale: 0.5,
      fontSize: 11,
      fontFamily: 'Caveat',
    });
    closeChronicleEdit();
    expect(chronicleEditStore.getState().edit).toBeNull();
  });

  it('changes nothing when no stage draws that row', () => {
    addStage(fakeStage(0, 0, [descNode('chronicle-desc:styled:e:b')]));
    expect(openChronicleDescEditor('styled', 'e:a', 'a', 'x', 11)).toBe(false);
    expect(chronicleEditStore.getState().edit).toBeNull();
  });
});

describe('chronicleElementFont', () => {
  it.each([
    ['styled', 'Caveat'],
    ['plain', 'Courier Prime'],
    ['missing', 'Courier Prime'],
  ])('%s draws with %s', (id, family) => {
    expect(chronicleElementFont(id)).toBe(family);
  });
});
