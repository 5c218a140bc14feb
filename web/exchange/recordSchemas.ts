// The record schemas in one place, for the archive reader and the case-folder
// loader, which validate records by the same rules.
export { finiteNumber } from '../model/schemaRules';
export { boardSchema, caseSchema } from './boardSchema';
export { boardElementSchema } from './elementSchemas';
export { personSchema, placeSchema } from './registrySchemas';
export { btsStationsSchema, mapSchema } from '../maps/mapSchemas';
export { eventSchema, linkSchema, timelineSchema } from '../registry/timelineSchemas';
export { folderImageSchema, folderMediaSchema, imageSchema, mediaSchema, settingsRecordSchema } from './fileSchemas';
export { archiveSchema, type ArchiveData, type ArchiveManifest } from './archiveSchema';
