// The person form or the place form (?form=person|place) in a record dialog's
// frame, over the page's own stores seeded with a small case, in the stored
// theme. The test reaches the stores through `window.__formsHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { appendElements } from '../../../web/model/boardOps';
import { newConnection, newNote, newPersonCard, newPlaceCard } from '../../../web/model/elementFactories';
import { dbPutImage } from '../../../web/model/persistence';
import { newId } from '../../../web/model/recordHelpers';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { personsStore, usePersons } from '../../../web/registry/personsStore';
import { placesStore, usePlaces } from '../../../web/registry/placesStore';
import { PersonForm } from '../../../web/registry/forms/PersonForm';
import { PlaceForm } from '../../../web/registry/forms/PlaceForm';
import { setStageSize } from '../../../web/model/stageSize';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

function seed() {
  const workspace = workspaceStore.getState();
  const caseId = workspace.createCase('Napad na jubilera');
  const boardId = workspace.createBoard(caseId, 'Główna');
  workspace.openBoard(boardId);
  const persons = personsStore.getState();
  const ewa = persons.createPerson({ firstName: 'Ewa', lastName: 'Lis', phones: [{ number: '555 0101' }] });
  const olek = persons.createPerson({ firstName: 'Olek', lastName: 'Nowak' });
  const jan = persons.createPerson({
    firstName: 'Jan',
    lastName: 'Kowalski',
    family: 'Ballasowie',
    nationality: 'Polska',
    notes: 'Widziany z @Ewa Lis przy !Bar Pod Mostem.',
    phones: [{ number: '555-0101', label: 'prywatny' }, { number: '600 200 300' }],
    relations: [
      { personId: ewa, label: 'siostra' },
      { personId: olek, label: '' },
    ],
  });
  const bar = placesStore.getState().createPlace({
    name: 'Bar Pod Mostem',
    category: 'biznes',
    description: 'Lokal przy moście, otwarty do rana.',
    notes: 'Spotkania z @Jan Kowalski.',
    location: { basemap: 'main', point: { x: 412.4, y: -1290.6 } },
  }) as string;
  const janCard = newPersonCard({ x: 0, y: 0 }, jan);
  const barCard = newPlaceCard({ x: 400, y: 0 }, bar);
  const note = { ...newNote({ x: 0, y: 400 }, 'caveat'), text: 'Świadek z baru', places: [bar], mentions: [jan] };
  workspace.changeBoard((board) => appendElements(board, [janCard, barCard, newConnection(janCard.id, barCard.id), note]), {
    record: false,
  });
  return { jan, bar };
}

/** A drawn picture stored as a registry image, then set as the record's photo. */
async function storePhoto(colour: string): Promise<string> {
  const canvas = document.createElement('canvas');
  canvas.width = 320;
  canvas.height = 200;
  const ctx = canvas.getContext('2d');
  if (ctx) {
    const gradient = ctx.createLinearGradient(0, 0, 320, 200);
    gradient.addColorStop(0, colour);
    gradient.addColorStop(1, '#1b1b1b');
    ctx.fillStyle = gradient;
    ctx.fillRect(0, 0, 320, 200);
    ctx.fillStyle = '#f3e6c8';
    ctx.beginPath();
    ctx.arc(160, 80, 38, 0, Math.PI * 2);
    ctx.fill();
    ctx.fillRect(100, 130, 120, 70);
  }
  const blob = await new Promise<Blob>((resolve, reject) =>
    canvas.toBlob((made) => (made ? resolve(made) : reject(new Error('no picture'))), 'image/png'),
  );
  const id = newId();
  await dbPutImage({ id, caseId: null, blob, mime: 'image/png', width: 320, height: 200, name: 'zdjecie.png', createdAt: Date.now() });
  return id;
}

function PersonFrame({ id }: { id: string }) {
  const person = usePersons((s) => s.persons[id]);
  return person ? <PersonForm person={person} autoFocus /> : null;
}

function PlaceFrame({ id }: { id: string }) {
  const place = usePlaces((s) => s.places[id]);
  return place ? <PlaceForm place={place} autoFocus /> : null;
}

const params = new URLSearchParams(location.search);
applyStoredTheme();
setStageSize(1200, 800);
const { jan, bar } = seed();
void storePhoto('#7a5230').then((id) => personsStore.getState().updatePerson(jan, { photoImageId: id }));
void storePhoto('#30607a').then((id) => placesStore.getState().updatePlace(bar, { photoImageId: id }));
const isPlace = params.get('form') === 'place';
const title = isPlace ? 'Miejsce' : 'Kartoteka';
(window as unknown as { __formsHarness: unknown }).__formsHarness = { workspaceStore, personsStore, placesStore, jan, bar };
const element = document.getElementById('root');
if (element) {
  createRoot(element).render(
    <div className="modal-backdrop">
      <div className={`modal ${isPlace ? 'place-editor' : 'person-editor'}`} role="dialog" aria-modal="true" aria-label={title}>
        <h2>{title}</h2>
        {isPlace ? <PlaceFrame id={bar} /> : <PersonFrame id={jan} />}
      </div>
    </div>,
  );
}
