// The key list of the running program beside the picture, from the help
// table that the program's --help prints (host/web/web_help.cpp): one row
// a line, the keys and what they do apart by a tab.
export function keyRows(text) {
  return text.split('\n').filter((line) => line.includes('\t')).map((line) => line.split('\t', 2));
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
