// The board harness with the registry stores reachable too, so that a test
// can put persons, places and events beside the cards that show them.
import '../../board/harness/harness';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';

const harness = (window as unknown as { __boardHarness: Record<string, unknown> }).__boardHarness;
Object.assign(harness, { personsStore, placesStore, caseEventsStore });
