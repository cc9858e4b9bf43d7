// Fingers on the page through the DevTools protocol, so that several touch at once: each point
// is { x, y } in CSS pixels of the viewport. A desktop viewport gets mouse presses instead.

export async function touchSession(page) {
  return page.context().newCDPSession(page);
}

let nextId = 1;

// Puts every point down in one event (they land together), holds them `holdMs`, lifts them.
export async function touchTogether(session, points, holdMs) {
  const touchPoints = points.map((p) => ({ x: p.x, y: p.y, id: nextId++, radiusX: 4, radiusY: 4, force: 1 }));
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await new Promise((r) => setTimeout(r, holdMs));
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export async function tap(page, session, point, { touch, holdMs = 60 }) {
  if (touch) return touchTogether(session, [point], holdMs);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, holdMs));
  await page.mouse.up();
}
