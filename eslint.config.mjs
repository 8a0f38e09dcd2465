// The page's scripts, and the Node scripts that test and measure it, checked
// by ESLint's recommended rules.
import js from '@eslint/js';
import globals from 'globals';

export default [
  // what the builds write, the model's glue among it
  // and the worker's template, which site.py fills in
  { ignores: ['build*/', 'web/site/site-worker.js'] },
  js.configs.recommended,
  {
    // The page's scripts are classic scripts in one page: shared.js and
    // boot.js run first and leave what the others use on the page's global scope.
    files: ['web/page/**/*.js', 'web/engine/*.js', 'web/site/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        // the factory the model's glue (emscripten, EXPORT_NAME) defines
        DorvaneModel: 'readonly',
        // the chart library, run before the builder's script
        uPlot: 'readonly',
        // the NEC-2 engine's factory
        DorvaneNec2c: 'readonly',
        // the languages' names and start-up messages, written in ahead of the boot script
        dorvaneLanguages: 'readonly',
        // the engine also runs as a worker
        WorkerGlobalScope: 'readonly',
      },
    },
  },
  {
    // what shared.js leaves for every later script
    files: ['web/page/**/*.js'],
    ignores: ['web/page/shared.js'],
    languageOptions: { globals: { N_: 'readonly', NC_: 'readonly', dorvaneElement: 'readonly', dorvaneAfterPause: 'readonly' } },
  },
  {
    // what boot.js inflated, for the builder's script; the runner engine.js leaves it
    files: ['web/page/builder/*.js'],
    languageOptions: { globals: { dorvaneInflated: 'readonly', dorvaneNecRunner: 'readonly' } },
  },
  {
    // what boot.js leaves for the page script
    files: ['web/page/page.js'],
    languageOptions: { globals: { DorvaneStartError: 'readonly' } },
  },
  {
    // the reader's language and its catalog, as boot.js chose and unpacks it
    files: ['web/page/language.js'],
    languageOptions: {
      globals: {
        dorvaneLanguageCode: 'readonly',
        dorvaneLanguageLink: 'readonly',
        dorvaneMessages: 'readonly',
        dorvaneMessagesReady: 'readonly',
      },
    },
  },
  {
    // Node scripts; the functions they hand to page.evaluate run in chromium.
    files: ['tests/web/*.mjs', 'bench/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser },
    },
  },
  {
    // the build's question to the built model, run by Node
    files: ['web/build/*.cjs'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    files: ['eslint.config.mjs'],
    languageOptions: { globals: { ...globals.node } },
  },
];
