// The key list of the running program beside the picture, from the same
// table as the program's --help: the module gives it as the lines of that
// text ("  keys   what they do", a line that goes on indented further).
export function keyRows(text) {
  const rows = [];
  for (const line of text.split('\n')) {
    const match = /^ {2}(\S.*?) {2,}(\S.*)$/.exec(line);
    if (match) rows.push([match[1], match[2]]);
    else if (rows.length && /^ {4,}\S/.test(line)) rows[rows.length - 1][1] += ' ' + line.trim();
  }
  return rows;
}

export function showKeys(list, program, text) {
  list.replaceChildren();
  const caption = document.createElement('caption');
  caption.textContent = program + '\'s keys';
  list.appendChild(caption);
  for (const [keys, meaning] of keyRows(text)) {
    const row = list.insertRow();
    const head = document.createElement('th');
    head.scope = 'row';
    head.textContent = keys;
    row.appendChild(head);
    row.insertCell().textContent = meaning;
  }
}
