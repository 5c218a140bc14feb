// The person card: the person's record read live from the persons store,
// drawn as a paper file card or a cork print.
import { usePersons } from '../registry/personsStore';
import { getOwn } from '../model/recordHelpers';
import type { PersonCardElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { CorkPersonCard } from './CorkPersonCard';
import { MISSING_PERSON_TEXT, MissingRecordCard } from './MissingRecordCard';
import { PaperPersonCard } from './PaperPersonCard';
import { personCardData } from './personCardLayout';
import { useBoardImage } from './useBoardImage';

export function PersonCardView({ el, theme }: { el: PersonCardElement; theme: Theme }) {
  const persons = usePersons((s) => s.persons);
  const person = getOwn(persons, el.personId);
  const image = useBoardImage(person?.photoImageId);
  if (person === undefined) return <MissingRecordCard el={el} theme={theme} text={MISSING_PERSON_TEXT} />;
  const data = personCardData(person, persons, el.display === 'full');
  return theme.board.kind === 'grid' ? (
    <PaperPersonCard el={el} data={data} image={image} />
  ) : (
    <CorkPersonCard el={el} theme={theme} data={data} image={image} />
  );
}
