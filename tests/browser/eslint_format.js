// ESLint's findings one a line, as make lint's other checks say theirs:
// FILE:LINE:COLUMN: what is wrong (the rule), the file from where ESLint
// ran (tools/lint/lint.sh runs it at the tree's top).
'use strict';

const path = require('node:path');

module.exports = (results) => results.flatMap((result) => result.messages.map((message) => {
  const where = `${path.relative(process.cwd(), result.filePath)}:${message.line || 0}:${message.column || 0}`;
  return `${where}: ${message.message}${message.ruleId ? ` (${message.ruleId})` : ''}`;
})).join('\n');
