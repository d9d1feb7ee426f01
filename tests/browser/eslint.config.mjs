// ESLint's rules for what is not C++: the page (ES modules in a browser),
// its server and build step, and the browser tests and benchmark (node).
// It lives here, beside the packages it needs (package.json pins them);
// make lint runs it over the whole tree (tools/lint/lint.sh).
import js from '@eslint/js';
import globals from 'globals';
import { builtinModules } from 'node:module';

// Node's own modules are named with node: (node:fs, not fs), so that a
// package of the same name can never stand in for one.
const builtinNames = builtinModules.filter((name) => /^[a-z]/.test(name) && !name.includes('/'));
const bareBuiltin = `/^(?:${builtinNames.join('|')})(?:\\W|$)/`;
const nodeProtocol = [
  'error',
  {
    selector: `CallExpression[callee.name='require'][arguments.0.value=${bareBuiltin}]`,
    message: "name node's own modules with node: (require('node:fs'))",
  },
  {
    selector: `ImportDeclaration[source.value=${bareBuiltin}]`,
    message: "name node's own modules with node: (import ... from 'node:fs')",
  },
];

export default [
  { basePath: '../..' },
  { ignores: ['build*/**', '**/node_modules/**'] },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    files: ['host/web/page/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['host/web/page/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['host/web/*.js', 'tests/browser/*.js', 'tests/web_server/*.js', 'bench/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
    rules: { 'no-restricted-syntax': nodeProtocol },
  },
  {
    files: ['tests/browser/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
    rules: { 'no-restricted-syntax': nodeProtocol },
  },
  {
    // What the tests hand puppeteer to run in the page.
    files: ['tests/browser/*.js', 'bench/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
