// Where the picture goes in the stage: the largest size that fits, as a
// whole number of CSS pixels per pixel when that is at least one, else the
// largest whole number of device columns that fits (a phone). Sizes and
// places are whole device pixels, so that the browser's nearest-neighbour
// scaling keeps every column at every pixel ratio. What has to fit is the
// engine's picture, lines 32 to 447 of the 480; the black lines above and
// below may fall outside the stage.
export const WIDTH = 640;
export const HEIGHT = 480;
export const PICTURE_TOP = 32;
export const PICTURE_LINES = 416;

// `stage`: the stage's place on the page in CSS pixels ({ x, y, width,
// height }); `ratio`: device pixels per CSS pixel. Returns the canvas's
// place relative to the stage in CSS pixels, and its scale in device pixels
// per pixel (`deviceScale`); `smooth` when it is less than one, where
// nearest neighbour would drop columns.
export function fitPicture(stage, ratio) {
  const fits = Math.min(stage.width / WIDTH, stage.height / PICTURE_LINES);
  let deviceScale;
  if (fits >= 1) deviceScale = Math.floor(fits) * ratio;
  else deviceScale = Math.floor(fits * ratio * WIDTH) / WIDTH;
  const deviceWidth = Math.round(WIDTH * deviceScale);
  const deviceHeight = Math.round(HEIGHT * deviceScale);
  // The stage's corner may lie between device pixels; the canvas's may not.
  const stageLeft = stage.x * ratio;
  const stageTop = stage.y * ratio;
  const left = Math.round(stageLeft + (stage.width * ratio - deviceWidth) / 2);
  const top = Math.round(stageTop + (stage.height * ratio - PICTURE_LINES * deviceScale) / 2 - PICTURE_TOP * deviceScale);
  return {
    left: (left - stageLeft) / ratio,
    top: (top - stageTop) / ratio,
    width: deviceWidth / ratio,
    height: deviceHeight / ratio,
    deviceLeft: left,
    deviceTop: top,
    deviceScale,
    smooth: deviceScale < 1,
  };
}
