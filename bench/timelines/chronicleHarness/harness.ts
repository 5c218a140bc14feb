// The chronicle export's builders and the stores they read, reachable from the
// benchmark through `window.__chronicleBench`; nothing is rendered.
import { newCaseEvent, newPerson, newPlace } from '../../../web/model/recordFactories';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { chronicleDocRows } from '../../../web/timelines/chronicleDoc';
import { buildChronicleImages } from '../../../web/timelines/chronicleImages';
import { buildChroniclePdf, embedFonts } from '../../../web/timelines/chroniclePdf';
import { fetchChronicleFonts } from '../../../web/timelines/pdfFonts';

(window as unknown as { __chronicleBench: unknown }).__chronicleBench = {
  caseEventsStore,
  personsStore,
  placesStore,
  newCaseEvent,
  newPerson,
  newPlace,
  chronicleDocRows,
  buildChroniclePdf,
  buildChronicleImages,
  embedFonts,
  fetchChronicleFonts,
};
document.body.dataset.ready = 'true';
