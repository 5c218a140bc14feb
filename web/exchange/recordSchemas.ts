// The record schemas in one place, for the archive reader and the case-folder
// loader, which validate records by the same rules.
export { finiteNumber } from './schemaRules';
export { boardSchema, caseSchema } from './boardSchema';
export { boardElementSchema } from './elementSchemas';
export { personSchema, placeSchema } from './registrySchemas';
export { btsStationsSchema, mapSchema } from './mapSchemas';
export { eventSchema, linkSchema, timelineSchema } from './timelineSchemas';
export { folderImageSchema, folderMediaSchema, imageSchema, mediaSchema, settingsRecordSchema } from './fileSchemas';
export { archiveSchema, type ArchiveData, type ArchiveManifest } from './archiveSchema';
