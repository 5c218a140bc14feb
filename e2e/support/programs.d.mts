// Types of programs.mjs, for the page's tests that run outside programs.
export declare const PROGRAM_PACKAGES: Readonly<Record<string, string>>;
export declare function missingProgramMessage(name: string, pkg?: string): string;
export declare function isRunnable(name: string, path?: string): boolean;
export declare function outsideProgram(name: string): string;
