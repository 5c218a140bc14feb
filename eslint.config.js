// The page's lint: the TypeScript parser, the rules of hooks, and the floors of
// web/ (web/README.md): a folder imports only from folders below it in FLOORS,
// so no two folders can import each other.
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

/** Bottom to top; a folder may import the folders before it. */
export const FLOORS = [
  'styles',
  'model',
  'ui',
  'media',
  'maps',
  'registry',
  'timelines',
  'events',
  'library',
  'exchange',
  'cards',
  'threads',
  'board',
  'mapEditor',
  'desktop',
  'shell',
  'help',
];

const floorZones = FLOORS.slice(0, -1).map((folder, index) => ({
  target: `./web/${folder}`,
  from: FLOORS.slice(index + 1).map((above) => `./web/${above}`),
  message: `web/${folder} sits below this folder (web/README.md): reach it at run time through a registration instead.`,
}));

// Tests and their fixtures may set up the whole page around the unit they test.
const TEST_FILES = ['web/**/*.test.{ts,tsx}', 'web/**/*Fixtures.{ts,tsx}', 'web/testSetup.ts', 'web/testDeadline.ts'];

export default tseslint.config(
  { ignores: ['dist/**', 'build/**', 'build-*/**', 'node_modules/**', '.cache/**', 'web/public/**'] },
  {
    files: ['web/**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    plugins: { 'react-hooks': reactHooks, 'import-x': importX },
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
    settings: {
      'import-x/extensions': ['.ts', '.tsx'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.mjs', '.json', '.css'] })],
    },
    rules: {
      // A leading underscore marks what is left out on purpose (a rest sibling, a stand-in's parameter).
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      'import-x/no-restricted-paths': ['error', { zones: floorZones }],
      'import-x/no-cycle': 'error',
    },
  },
  {
    files: TEST_FILES,
    rules: {
      'import-x/no-restricted-paths': 'off',
    },
  },
);
