// What the map editor takes from above the maps: the inline text editor with
// mention suggestions, the new place's name field, the canvas's context menu,
// the step that pins a place waiting from its form, and the side panel's
// place panel, sections, note, links and mention lists, and the snippet menu's PNG export.
import { setMapEditorParts } from '../maps/mapEditorSeams';
import { setMapPanelParts } from '../maps/mapPanelSeams';
import { setSnippetExportPart } from '../maps/snippetExportSeam';
import { SnippetPngControls } from '../exchange/SnippetPngControls';
import { LinksSection } from '../registry/fields/LinksSection';
import { PanelSection } from '../registry/fields/PanelSection';
import { MapShapeNote } from '../registry/forms/MapShapeNote';
import { finishPlacePin } from '../registry/forms/placePin';
import { PlaceNameField } from '../registry/forms/PlaceNameField';
import { PlacePropertiesPanel } from '../registry/forms/PlacePropertiesPanel';
import { computeTextMentions } from '../registry/mentions/computeMentions';
import { InlineTextEditor } from './editors/InlineTextEditor';
import { onMapContextMenu } from './menus/onMapContextMenu';

setMapEditorParts({
  TextEditor: InlineTextEditor,
  PlaceNameField,
  onContextMenu: onMapContextMenu,
  finishPin: finishPlacePin,
});

setMapPanelParts({
  PlacePanel: PlacePropertiesPanel,
  Section: PanelSection,
  ShapeNote: MapShapeNote,
  LinksSection,
  textMentions: (text, note, previous) => computeTextMentions(text, note, previous),
});

setSnippetExportPart(SnippetPngControls);
