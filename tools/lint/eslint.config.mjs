// ESLint for the pages' scripts: classic browser scripts sharing a few globals of their own.
import js from '@eslint/js';
import globals from 'globals';

const shared = {
  Catalogue: 'readonly',
  Clutter: 'readonly',
  Fall: 'readonly',
  FallLayer: 'readonly',
  Garden: 'readonly',
  GlobeGlass: 'readonly',
  GlobePlace: 'readonly',
  Light: 'readonly',
  Look: 'readonly',
  Nivora: 'readonly',
  Paint: 'readonly',
  Scenery: 'readonly',
};

export default [
  js.configs.recommended,
  {
    files: ['**/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {...globals.browser, ...shared},
    },
    rules: {
      'eqeqeq': 'error',
      'no-shadow': 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
];
