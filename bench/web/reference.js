// The page Morvane's browser edition is measured against: the same page
// (its markup, style sheet, pictures at 1x and 2x, instruction face, keypad
// and live region, put together by tools/web-page.mjs as ours is) with the
// plainest script that does the same visible and spoken work through the
// Canvas 2D API: a disc or square drawn 5 units further along for a move
// at the screen's ratio, a clear, a switch, and a statement in the live
// region after each. No WebAssembly, no retained trail, no edges.
'use strict';

const WIDTH = 401, HEIGHT = 177;
const MOVES = { 7: [-1, -1], 8: [0, -1], 9: [1, -1], 4: [-1, 0], 6: [1, 0], 1: [-1, 1], 2: [0, 1], 3: [1, 1] };

const canvas = document.getElementById('Picture1');
const ratio = window.devicePixelRatio || 1;
canvas.width = Math.round(WIDTH * ratio);
canvas.height = Math.round(HEIGHT * ratio);
const context = canvas.getContext('2d', { alpha: false });
context.scale(ratio, ratio);
const status = document.getElementById('status');
let x = 200, y = 88, square = false;

function figure() {
  context.beginPath();
  if (square) context.rect(x - 20 + 0.5, y - 20 + 0.5, 40, 40);
  else context.arc(x + 0.5, y + 0.5, 20, 0, 2 * Math.PI);
  context.fillStyle = 'rgb(255, 0, 0)';
  context.fill();
  context.strokeStyle = 'rgb(0, 0, 0)';
  context.stroke();
}
function clear() {
  context.fillStyle = 'rgb(255, 255, 128)';
  context.fillRect(0, 0, WIDTH, HEIGHT);
}
function place() {
  const right = (x - 200) / 5, up = (88 - y) / 5, where = [];
  if (right) where.push(right > 0 ? `${right} right` : `${-right} left`);
  if (up) where.push(up > 0 ? `${up} up` : `${-up} down`);
  return `${where.join(', ') || 'At the centre'}.`;
}

function press(key) {
  const move = MOVES[key];
  if (move) {
    x += 5 * move[0];
    y += 5 * move[1];
    figure();
    status.textContent = place();
  } else if (key === '5' || key === '0') {
    square = key === '0' ? !square : square;
    clear();
    figure();
    status.textContent = key === '5' ? 'Trail cleared.' : `${square ? 'Square' : 'Circle'}.`;
  }
}

clear();
figure();
document.addEventListener('keydown', (event) => {
  if (/^[0-9]$/.test(event.key)) {
    event.preventDefault();
    press(event.key);
  }
});
for (const button of document.querySelectorAll('#keypad button')) {
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    press(button.dataset.key);
  });
}
document.getElementById('Form1').focus({ preventScroll: true });
status.textContent = 'Circle, at the centre. 1 copy in the trail.';
window.morvaneReady = performance.now(); // when the first figure was drawn
