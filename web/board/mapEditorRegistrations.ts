// What the map editor takes from above the maps: the inline text editor with
// mention suggestions, the new place's name field, the canvas's context menu
// and the step that pins a place waiting from its form.
import { setMapEditorParts } from '../maps/mapEditorSeams';
import { finishPlacePin } from '../registry/forms/placePin';
import { PlaceNameField } from '../registry/forms/PlaceNameField';
import { InlineTextEditor } from './editors/InlineTextEditor';
import { onMapContextMenu } from './menus/onMapContextMenu';

setMapEditorParts({
  TextEditor: InlineTextEditor,
  PlaceNameField,
  onContextMenu: onMapContextMenu,
  finishPin: finishPlacePin,
});
