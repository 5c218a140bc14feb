// Which optional fields one record card shows.
import { setFieldShown } from '../elementCommands';
import { cardFields, isFieldShown } from '../../cards/cardFields';
import type { BoardElement } from '../../model/boardRecords';
import { useIsPaper } from './panelHooks';

export function CardFieldsProps({ element }: { element: BoardElement }) {
  const isPaper = useIsPaper();
  return (
    <div className="card-fields" role="group" aria-label="Pokaż na karcie">
      {cardFields(element, isPaper).map((field) => (
        <label key={field.key} className="map-check">
          <input
            type="checkbox"
            checked={isFieldShown(element, field.key)}
            onChange={(event) => setFieldShown([element.id], field.key, event.target.checked)}
          />
          {field.label}
        </label>
      ))}
    </div>
  );
}
